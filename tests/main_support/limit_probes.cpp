/*
 * Probes dialog entries for the limits of what they keep, prepares models and HD records to probe,
 * and picks a log's complaints out. SignedProbes supplies the sorted values that MapLimits
 * compares; LastKept and TypedNear then turn a change between neighbours into a pair of typeable
 * values. DefaultUniaxialRecord drives the U-type draft in a fixed order: switch the model, fill
 * the fields, announce the change, validate. SaveAndReopen and OpenCopyRead judge success by KV1's
 * completion mark.
 */
#include "main_support/limit_probes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string_view>

#include "formats/hd/hd_codec.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/hd/hd_u_type_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/new_hd.h"
#include "shared/text/number_text.h"
#include "support/scripted_prompter.h"

namespace kovra::test {
namespace {

using F = HdField;
using enum HdModel;

/// The component that a model may serve, for the check of the model against it.
Flags<HdComponent> ComponentFor(HdModel model) {
    // The record's component has to suit the model before the draft checks them together, so the
    // models that do not serve Translation are named here.
    if (model == AF1) return HdComponent::ShearX;
    if (model == AM1 || model == AM2) return HdComponent::BendingYz;
    return HdComponent::Translation;
}

/// The entries that a few models need besides their defaults to be accepted at all.
void CompleteDefaults(HdModel model, HdFieldValues& f) {
    // Only the fields listed are overwritten, so the rest keep what the draft gave them; a model
    // without a case passes unchanged.
    switch (model) {
        case STB: f[F::K0] = 260000; break;
        case SSB:
            f[F::K0] = 260000;
            f[F::U] = 50;
            f[F::UPrime] = 1;
            break;
        case BS4:
        case ES2: f[F::U] = 1; break;
        case AS2: f[F::FyPrime] = -100; break;
        case SBC:
            f[F::FyPrime] = 0.5F;
            f[F::Alpha] = 0.3F;
            break;
        case AC2: f[F::Fc] = -20; break;
        case EL4:
            f[F::U] = 300;
            f[F::UPrime] = -300;
            break;
        case VH1:
        case VH2:
        case VH3: f[F::P4] = 1; break;
        case EM0: {
            const std::pair<F, float> points[]{{F::P1, 300}, {F::P2, -300}, {F::P3, 8},  {F::P4, 8},
                                               {F::P5, 400}, {F::P6, -400}, {F::P7, 16}, {F::P8, 16}};
            for (const auto& [field, value] : points) f[field] = value;
            break;
        }
        default: break;
    }
}

}  // namespace

std::vector<float> SignedProbes(std::initializer_list<float> magnitudes, float own,
                                std::initializer_list<float> multiples, bool multiplesAsWritten) {
    // Ordering matters more than the input order: magnitudes 1 and 5 with own value 2 and multiple
    // 3 give -6, -5, -1, 1, 5, 6. An own value of 0 adds a single zero.
    std::set<float> values;
    for (float m : magnitudes) values.insert({m, -m});
    for (float k : multiples) {
        const float a = own * k, b = -own * k;
        if (multiplesAsWritten) {
            values.insert({AsWritten(a), AsWritten(b)});
        } else {
            values.insert({a, b});
        }
    }
    return {values.begin(), values.end()};
}

float LastKept(const KeepsValue& keeps, float kept, float other) {
    for (;;) {
        // The midpoint equals one of the ends once they are adjacent floats, which ends the loop;
        // `kept` is then the last value kept. If the answer changes several times in between, one
        // of the changes is found.
        const float middle = std::midpoint(kept, other);
        if (middle == kept || middle == other) return kept;
        (keeps(middle) ? kept : other) = middle;
    }
}

LimitMap MapLimits(const KeepsValue& keeps, std::vector<float> probes, double least) {
    LimitMap map{std::move(probes), {}, {}};
    for (float value : map.probes) map.kept.push_back(keeps(value));
    for (std::size_t i = 1; i < map.probes.size(); ++i) {
        // Only a change between neighbouring probes is seen. Two limits inside the same gap cancel
        // out, so the probes must be close enough to part them.
        if (map.kept[i] == map.kept[i - 1]) continue;
        // The kept value may be the lower or the upper neighbour, so a lower and an upper limit go
        // through the same search.
        const float inner = map.kept[i] ? map.probes[i] : map.probes[i - 1];
        const float outer = map.kept[i] ? map.probes[i - 1] : map.probes[i];
        const float edge = LastKept(keeps, inner, outer);
        const std::optional<float> inside = TypedNear(edge, outer, true, keeps, least);
        const std::optional<float> outside = TypedNear(std::nextafter(edge, outer), inner, false, keeps, least);
        // Both sides must be typeable, or the limit is left out and shows only in `kept`.
        if (inside && outside) map.limits.push_back({*inside, *outside});
    }
    return map;
}

bool OpenCopyRead(TestApp& app, const std::string& source) {
    OpenModelCopy(app, source);
    return app->Header().statusWord.Has(StatusFlag::Kv1Completed);
}

std::string WithOneSidedSteels() {
    std::ifstream file(SourcePath("data/Sample/Sample_S12.DAT"));
    std::ostringstream text;
    text << file.rdbuf();
    std::string source = text.str();
    const std::string last = "S-345M SS3 205000 T(345 0.5 1.5 0.001) P(2 0.5 0.75)";
    const std::size_t at = source.find(last);
    // Without the anchor line the source goes back as read, without the two steels.
    if (at == std::string::npos) return source;
    return source.insert(at + last.size(),
                         "\nS-400C SSC 205000 C(400 1.5 30 10) P(0.5)\nS-400T SST 205000 T(400 1.5 30 10) P(0.5)");
}

testing::AssertionResult SaveAndReopen(TestApp& app) {
    if (!app::SaveSourceData(*app)) return testing::AssertionFailure() << "the source data file is not saved";
    // Only a model that KV1 has prepared again from the file has the mark, so the edited one cannot pass for it.
    app->Header().statusWord.Clear(StatusFlag::Kv1Completed);
    // The scripted user's file choice is the file just saved, so OnFileOpen reads it instead of
    // keeping the edited model.
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app::OnFileOpen(*app);
    if (!app->Header().statusWord.Has(StatusFlag::Kv1Completed))
        return testing::AssertionFailure() << "KV1 does not read the saved file\n" << app.Log();
    return testing::AssertionSuccess();
}

std::vector<std::string> FindingsOf(const std::string& log) {
    constexpr std::string_view kMarks[] = {"Error", "Warning!!", "warning!!", "Failed", "modified", "replaced"};
    constexpr std::string_view kMechanics[] = {"Required modes reduced", "excessive initial force"};
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto says = [&line](std::string_view words) { return line.find(words) != std::string::npos; };
        // Matching respects case, and a line about the mechanics is dropped whatever marks it
        // carries: "Warning!! Required modes reduced" is no finding.
        if (std::ranges::any_of(kMarks, says) && std::ranges::none_of(kMechanics, says)) lines.push_back(line);
    }
    return lines;
}

std::optional<HdRecordBuffer> DefaultUniaxialRecord(app::CKovraApp& app, HdModel model) {
    // A CP3 record is just the starting point; ChangeModel moves the draft to the wanted model,
    // and a message from it means the switch was refused.
    HdRecordBuffer record = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(CP3));
    record.SetComponents(ComponentFor(model));
    app::UTypeHdDraft draft(app, record);
    draft.fields = InitialHdFields();
    draft.listIndex = app::ModelListIndex(model);
    if (!draft.ChangeModel().empty()) return std::nullopt;
    draft.name = "U99";
    // The completing values must follow the switch, since they are laid over the fields the draft
    // holds for the new model.
    CompleteDefaults(model, draft.fields);
    // As the source file carries them, so that a limit between two entries is not one of digits.
    for (float& value : draft.fields.values) value = AsWritten(value);
    // The fields were set directly, so the draft is told of it before it validates them.
    draft.FieldChanged();
    ScriptedPrompter keeper;
    keeper.answers = {ui::Answer::Yes};
    std::string message;
    // The keeper answers Yes to a question from the validation. Any result but Written yields no
    // record, so a caller never probes one that the dialog turned down.
    if (draft.Validate(keeper, message) != ui::CommitResult::Written) return std::nullopt;
    return record;
}

}  // namespace kovra::test
