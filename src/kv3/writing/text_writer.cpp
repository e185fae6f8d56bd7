/*
 * Writes an output as comma-separated text: the heading on construction, a section or row for each
 * record, and a flush at the end. The list of items is made once and serves both heading and rows,
 * which keeps labels above their cells. Records are not passed in; WriteRecord reads what
 * context.results holds at the time of the call.
 */
#include <algorithm>

#include "kv3/writing/damage_text.h"
#include "kv3/writing/output_writer.h"
#include "kv3/writing/table_heading.h"
#include "kv3/writing/table_sections.h"
#include "shared/text/number_text.h"

namespace kovra::kv3 {
namespace {

/// Comma-separated text. Every line but the first begins with its line break.
class TextWriter final : public OutputWriter {
public:
    // The context is copied, but the file is only referred to and must outlive the writer. The
    // items are initialised before the body runs, as the heading needs them.
    TextWriter(const OutputContext& context, File& file) : context_(context), file_(file), items_(ListItems(context)) {
        WriteTextHeader();
    }

    void WriteRecord() override {
        switch (context_.output.kind) {
            case OutputKind::Mode: file_.WriteText(ModeSection(context_)); break;
            case OutputKind::Eccentricity: file_.WriteText(EccentricitySection(context_)); break;
            case OutputKind::Damage: file_.WriteText(DamageSection(context_.results)); break;
            default: file_.WriteText(Row());
        }
    }

    bool Finish() override { return file_.Flush(); }

private:
    void WriteTextHeader() {
        const ModelHeader& header = context_.results.header;
        if (header.IsTimeHistory()) {
            // An interval of 0 counts as 1, which gives the time step itself. An interval of 5
            // with a step of 0.02 gives 0.1.
            const double interval = std::max<int>(header.outputInterval, 1) * header.timeStep;
            file_.WriteText(FormatNumber("Output at time interval = \f\n", static_cast<float>(interval)));
        }
        switch (context_.output.kind) {
            case OutputKind::Mode: file_.WriteText(ModeHeading(context_)); break;
            case OutputKind::Eccentricity: file_.WriteText(EccentricityHeading(header)); break;
            case OutputKind::Damage: file_.WriteText(DamageHeading(context_.results.model)); break;
            default: file_.WriteText(TableHeading(context_, items_));
        }
    }

    std::string Row() const {
        const ResultRecordHead& record = context_.results.values.head;
        std::string row = record.kind == ResultRecordKind::Extreme  ? "\nMax"
                          : record.kind == ResultRecordKind::MaxMin ? "\nMin"
                                                                    : '\n' + std::to_string(record.step);
        // A record without values still gets its line, holding only the label.
        if (!HasValues(context_, record.kind)) return row;
        for (const Item& item : items_) {
            for (const Channel& channel : item.channels) {
                row += ',';
                // The comma is already written, so a channel without extremes leaves an empty cell
                // in a row of extremes and later columns keep their place.
                if (channel.hasExtremes || !HoldsExtremes(record.kind))
                    row += FormatNumber(item.Value(channel, record.kind));
            }
        }
        return row;
    }

    const OutputContext context_;
    File& file_;
    const std::vector<Item> items_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeTextWriter(const OutputContext& context, File& file) {
    return std::make_unique<TextWriter>(context, file);
}

}  // namespace kovra::kv3
