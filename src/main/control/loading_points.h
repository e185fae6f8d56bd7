#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/app/kovra_app.h"
#include "ui/findings.h"
#include "ui/list_editor.h"

// One of the two lists of loading points as the user edits it: the points of the LD input (also those of static
// external loading), or those of the multi-point support input (RD, RA, RV). A point is a node or supernode and one
// component.

namespace kovra::app {

enum class PointList { Ld, Support };

inline constexpr std::string_view kNoMorePoints = "No more loading points can be added!";
inline constexpr std::string_view kSelectPoint = "Select the coupled DOF and node!";
inline constexpr std::string_view kPointInUse = "The loading point is in use repeatedly!";
inline constexpr std::string_view kKeepChangesQuestion = "Data has been changed!\nDo you want to keep it?";

struct LoadingPoint {
    std::int32_t node = -1;  ///< none in a blank entry
    FlagsWithDofs<PointFlag> kind{};
    std::int32_t dofNumber = 0;  ///< given again before each run

    bool Holds() const { return node >= 0 && kind.HasOneComponent(); }
    bool operator==(const LoadingPoint&) const = default;
};

class LoadingPointsDraft final : public ui::EntryList {
public:
    LoadingPointsDraft(CKovraApp& app, PointList list);

    std::string Caption() const;
    /// "total = n" of the model's points of the list.
    std::string TotalText() const;
    PointList Kind() const { return list_; }
    bool MayMarkMainLoad() const { return list_ == PointList::Ld; }
    /// Whether the DOF list offers the displacement forms "D(TX)" ... behind the six components.
    bool OffersDisplacements() const;

    /// The fields of the current entry: a row of the node list and a row of the DOF list, -1 for none.
    int nodeRow = -1;
    int dofRow = -1;
    std::vector<std::string> NodeRows() const;
    std::vector<std::string> DofRows() const;

    /// The message line, which the window shows.
    std::string message;

    void ToggleMainLoad();
    /// Whether the entries differ from the model's.
    bool Changed() const { return editor_.Changed(); }

    /// OK: stores the current entry and writes the list when it changed. False keeps the dialog open.
    ui::CommitResult Commit();
    /// Cancel: asks whether to keep the changes. False keeps the dialog open.
    ui::CommitResult Cancel();

    const std::vector<LoadingPoint>& Entries() const { return editor_.Entries(); }

    std::size_t Count() const override { return editor_.Count(); }
    std::string Line(std::size_t index) const override { return editor_.Line(index); }
    std::optional<std::size_t> Current() const override { return editor_.Current(); }
    bool Select(std::size_t index) override {
        return Asking([&] { return editor_.Select(index); });
    }
    bool Enter() override { return editor_.Enter(); }
    bool Add() override {
        return Asking([&] { return editor_.Add(); });
    }
    bool Insert() override {
        return Asking([&] { return editor_.Insert(); });
    }
    bool Delete() override { return editor_.Delete(); }
    bool Restore(ui::Prompter& prompter) override { return editor_.Restore(prompter); }

private:
    template <typename Action>
    bool Asking(Action action) {
        asking_ = true;
        const bool done = action();
        asking_ = false;
        return done;
    }
    std::string LineOf(const LoadingPoint& point) const;
    void Show(const LoadingPoint* point);
    ui::StoreResult Store(std::size_t index, LoadingPoint& entry);
    bool FieldsEdited() const;
    /// The point that the fields give; none when a node or a component is not chosen.
    std::optional<LoadingPoint> FromFields(const LoadingPoint& entry) const;
    /// Whether the model took other points.
    bool Write();

    CKovraApp& app_;
    PointList list_;
    ui::ListEditor<LoadingPoint> editor_;
    bool asking_ = false;
};

/// How many points the list may hold.
std::size_t LoadingPointCapacity(const Model& model);

}  // namespace kovra::app
