#pragma once

#include <functional>
#include <optional>
#include <string>

#include "main/materials/bar_dialog_drafts.h"
#include "main/materials/material_dialog_drafts.h"
#include "ui/row_source.h"

// The lists of the material table windows: the concretes or the steels, and the rebars or the rolled shapes. The
// model's own materials and bars are the user table, whose edits are edits of the model; otherwise the lists are the
// system table of the working folder's file, which the window writes when it closes. The rolled shapes are never
// part of a model, so their list is always the system table's: of a model with its own materials they are shown in
// the file's units, and a change of these units is the file's, not the model's.

namespace kovra::app {

inline constexpr ui::Rgb kReservedRow = 0xE0E8FF;
/// The first rebars of the system table, which the system keeps for itself.
inline constexpr int kReservedRebars = 3;

/// A record's dialog: the record it ends with on OK, none when it ended otherwise.
template <typename Record>
using RecordEditor = std::function<std::optional<Record>(MaterialSlot, const Record& start)>;

/// What the list windows of both kinds share: the selection, the change marks and the closing.
class TableListDraft : public ui::RowSource {
public:
    TableListDraft(CKovraApp& app, char kind);

    int RowCount() const override { return Count(); }
    std::optional<ui::Rgb> Background(int row, int column) const override;
    std::optional<ui::Rgb> Foreground(int row, int column) const override;

    virtual int Count() const = 0;
    virtual std::string Title() const = 0;
    /// Whether the list is the model's own; otherwise the system table's.
    virtual bool IsUserTable() const;
    /// Drawn in the reserved colour.
    virtual bool IsReservedRow(int row) const = 0;
    /// Not to be edited or deleted.
    bool IsLockedRow(int row) const { return !IsUserTable() && IsReservedRow(row); }

    /// The units in which the list is shown, and in which the file keeps it when the window writes it.
    UnitPair Units() const { return fileUnits_.value_or(Table().head.units); }
    /// "(N, mm)".
    std::string UnitText() const;
    int Selected() const { return selected_; }
    void Select(int row);
    /// A click on a row, or Enter: selects another row, edits the selected one, adds on the empty row.
    void Activate(int row);
    virtual void Edit() = 0;
    virtual void Insert() = 0;
    virtual void Append() = 0;
    virtual void Delete() = 0;
    /// After the unit dialog was accepted: the table's file and windows use the units, the values stay.
    void ChangeUnits(UnitPair units);
    bool Modified() const { return modified_; }
    /// Remembers the record shown, and writes the table's file after changes of the system table. False when the
    /// user cancelled a failing write.
    bool Close();

protected:
    /// The record index of the selected row, remembered when the window closes.
    virtual int RememberedIndex() const = 0;
    /// After an accepted edit of the list: the model's change, or the window's.
    void MarkChange();
    void MarkModelChanged();
    MT_table& Table() { return app_.store.Table(); }
    const MT_table& Table() const { return app_.store.Table(); }

    CKovraApp& app_;
    char kind_;
    int selected_ = 0;
    bool modified_ = false;
    /// The rolled shapes of a model with its own materials are the file's, in the file's units, which need not be
    /// those of the model's table.
    std::optional<UnitPair> fileUnits_;
};

/// The concretes ('C') or the steels ('S').
class MaterialTableDraft final : public TableListDraft {
public:
    MaterialTableDraft(CKovraApp& app, char kind, RecordEditor<MaterialRecord> editor);

    const std::vector<ui::TableHead>& Heads() const override { return heads_; }
    std::vector<std::string> Cells(int row) const override;
    int Count() const override;
    std::string Title() const override;
    bool IsReservedRow(int row) const override;
    /// "Total 12-item".
    std::string CountText() const;
    /// The record of the selected row; none on the empty row after the last.
    std::optional<int> CurrentRecord() const;
    const MaterialRecord* ShownRecord() const;

    void Edit() override;
    void Insert() override;
    void Append() override;
    void Delete() override;

private:
    int RememberedIndex() const override;
    int Reserved() const { return kind_ == kSteelLetter ? 3 : 1; }
    MaterialRecord Copy(int recordIndex) const;

    RecordEditor<MaterialRecord> editor_;
    std::vector<ui::TableHead> heads_;
};

/// The rebars ('B') or the rolled shapes ('X').
class BarTableDraft final : public TableListDraft {
public:
    struct Editors {
        RecordEditor<RebarRecord> rebar;
        RecordEditor<SteelShapeRecord> steelShape;
    };

    BarTableDraft(CKovraApp& app, char kind, Editors editors);

    const std::vector<ui::TableHead>& Heads() const override { return heads_; }
    std::vector<std::string> Cells(int row) const override;
    int Count() const override;
    std::string Title() const override;
    bool IsUserTable() const override;
    bool IsReservedRow(int row) const override { return kind_ == 'B' && row < kReservedRebars && row < Count(); }
    /// "(N, mm)  12-item".
    std::string HeadText() const;

    void Edit() override;
    void Insert() override;
    void Append() override;
    void Delete() override;

private:
    int RememberedIndex() const override { return selected_; }
    bool Rebars() const { return kind_ == 'B'; }
    bool InUse(int index) const;
    /// Runs the dialog of the kind; true when it placed its record.
    bool RunEditor(MaterialSlot slot, int copyOf);

    Editors editors_;
    std::vector<ui::TableHead> heads_;
};

}  // namespace kovra::app
