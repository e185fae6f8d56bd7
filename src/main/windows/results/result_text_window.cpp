#include "main/windows/results/result_text_window.h"

#include <fmt/format.h>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "main/results/table_heads.h"
#include "main/windows/dialogs/list_file_dialog.h"
#include "platform/file.h"
#include "ui/grouped_header.h"
#include "ui/qt_types.h"
#include "ui/table_colours.h"

namespace kovra::app {

namespace {

constexpr QColor kLabelBand(244, 240, 224);
constexpr QColor kSelected(187, 255, 136);

bool IsElementTable(std::uint32_t kind) {
    return MembersOf(static_cast<ResultTextKind>(kind)).has_value();
}

}  // namespace

/// The rows that the filter passes, under heads of one or two lines.
class ResultTableModel final : public QAbstractTableModel {
public:
    explicit ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    void Reset(const ReportTable* text) {
        beginResetModel();
        text_ = text;
        rows_ = text && text->HasTable() ? text->Rows() : std::vector<const TableRow*>{};
        twoLines_ = text && std::ranges::any_of(text->Heads(), [](const ColumnHead& h) { return !h.group.empty(); });
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !text_ || !text_->HasTable() ? 0 : static_cast<int>(text_->Heads().size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const std::string& cell = rows_.at(index.row())->cells.at(index.column());
        switch (role) {
            case Qt::DisplayRole: return ui::ToQt(cell);
            case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
            case Qt::ForegroundRole: return ui::kCellText;
            case Qt::BackgroundRole: {
                if (!IsElementTable(text_->Kind())) return {};
                const auto colour = CellColour(text_->Heads()[index.column()].name, cell);
                if (!colour) return {};
                return QColor::fromRgb(static_cast<QRgb>(*colour));
            }
            default: return {};
        }
    }

    /// A head's group as `ui::kHeadGroupRole`; the line that the group takes stays empty in the head's own text.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
        const ColumnHead& head = text_->Heads().at(section);
        if (role == ui::kHeadGroupRole) return ui::ToQt(head.group);
        if (role == Qt::ToolTipRole) {
            const std::string meaning = HeadMeaning(text_->Heads(), static_cast<std::size_t>(section));
            return meaning.empty() ? QVariant() : QVariant(ui::ToQt(meaning));
        }
        if (role != Qt::DisplayRole) return {};
        return ui::ToQt(twoLines_ ? "\n" + head.name : head.name);
    }

private:
    const ReportTable* text_ = nullptr;
    std::vector<const TableRow*> rows_;
    bool twoLines_ = false;
};

CResultTextWnd::CResultTextWnd(CKovraApp& app, QWidget* parent)
    : ToolWindow("KOVRA - Text Presentation of Analysis Resultes", app.settings.windowRects[WindowKind::ResultText],
                 parent),
      app_(app),
      rows_(new ResultTableModel(this)),
      kinds_(new QComboBox),
      label_(new QLabel),
      table_(new QTableView) {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins({});
    column->setSpacing(0);
    label_->setAutoFillBackground(true);
    QPalette band = label_->palette();
    band.setColor(QPalette::Window, kLabelBand);
    label_->setPalette(band);
    label_->setContentsMargins(8, 4, 8, 4);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label_);
    table_->setHorizontalHeader(new ui::GroupedHeader(table_));
    table_->setModel(rows_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setStyleSheet(QString("QTableView { selection-background-color: %1; selection-color: %2; }"
                                  "QHeaderView::section:horizontal { background: %3; color: white; padding: 2px 6px;"
                                  " border: 1px solid black; }")
                              .arg(kSelected.name(), ui::kCellText.name(), ui::kHeadBand.name()));
    column->addWidget(table_, 1);
    setCentralWidget(pane);
    AddTools();

    for (const auto& [key, move] : {std::pair{Qt::Key_B, Move::Prior}, std::pair{Qt::Key_N, Move::Next}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, move] { GoTo(move); });
    }
}

CResultTextWnd::~CResultTextWnd() {
    // The view may still ask for cells while the window's children go, after the table itself has gone.
    rows_->Reset(nullptr);
}

void CResultTextWnd::AddTools() {
    kinds_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kinds_->setToolTip("Kind of results");
    Tools().addWidget(kinds_);
    connect(kinds_, &QComboBox::activated, this, [this](int position) { OnKindChosen(position); });
    EnableWhen(AddTool("Output", [this] { WriteListFile(); }), [this] { return text_ && text_->HasTable(); });
    const auto several = [this] { return text_ && text_->SectionCount() > 1; };
    EnableWhen(AddTool("Prior", [this] { GoTo(Move::Prior); }), several);
    EnableWhen(AddTool("Next", [this] { GoTo(Move::Next); }), several);
    maxMinTool_ = AddTool("Max.Min.", [this] { GoTo(Move::MaxMin); });
    EnableWhen(maxMinTool_, [this] { return text_ && text_->HasMaxMin(); });
    damageTool_ = AddTool("Damage", [this] { NextFilter(); });
    EnableWhen(damageTool_, [this] { return text_ && text_->HasTable() && text_->Count(DamageFilter::Cracked) > 0; });
}

void CResultTextWnd::ShowKind(std::uint32_t kind) {
    rows_->Reset(nullptr);
    text_.emplace(app_.store.model, app_.GetRunBaseName() + ".TRF");
    const bool shown = text_->Show(kind);
    app_.settings.textResultKind = static_cast<ResultTextKind>(text_->Kind());
    FillKindList();
    Refresh(shown);
    show();
    raise();
    activateWindow();
}

void CResultTextWnd::FillKindList() {
    listed_ = ListedKinds(app_.Header());
    kinds_->clear();
    for (const TextKind& kind : listed_) {
        kinds_->addItem(ui::ToQt(kind.text));
        if (kind.code == text_->Kind()) kinds_->setCurrentIndex(kinds_->count() - 1);
    }
}

void CResultTextWnd::OnKindChosen(int position) {
    if (position < 0 || position >= std::ssize(listed_) || listed_[position].code == text_->Kind()) return;
    const bool shown = text_->ChangeKind(listed_[position].code);
    app_.settings.textResultKind = static_cast<ResultTextKind>(text_->Kind());
    Refresh(shown);
}

void CResultTextWnd::GoTo(app::Move move) {
    if (!text_) return;
    const int before = text_->SectionCount();
    const bool shown = text_->MoveTo(move);
    // A single section is not worth a new read, but the user hears why nothing changed.
    if (before < 2) {
        app_.prompter.Tell(text_->Message());
        return;
    }
    Refresh(shown);
}

void CResultTextWnd::NextFilter() {
    text_->NextFilter();
    outcome_.clear();
    ShowRows();
    ShowState();
}

void CResultTextWnd::Refresh(bool shown) {
    outcome_.clear();
    ShowRows();
    if (!shown) app_.prompter.Tell(text_->Message());
    ShowState();
}

void CResultTextWnd::ShowRows() {
    rows_->Reset(&*text_);
    table_->resizeColumnsToContents();
    // A group whose name is wider than its heads spreads the difference over them.
    const QHeaderView& header = *table_->horizontalHeader();
    const std::vector<ColumnHead>& heads = text_->Heads();
    for (std::size_t first = 0; first < heads.size() && text_->HasTable();) {
        std::size_t last = first;
        while (last + 1 < heads.size() && heads[last + 1].group == heads[first].group) ++last;
        const int count = static_cast<int>(last - first + 1);
        int width = 0;
        for (std::size_t head = first; head <= last; ++head) width += header.sectionSize(static_cast<int>(head));
        const int wanted = header.fontMetrics().horizontalAdvance(ui::ToQt(heads[first].group)) + 16;
        if (!heads[first].group.empty() && wanted > width) {
            const int spread = wanted - width;
            for (std::size_t head = first; head <= last; ++head) {
                const int extra = spread / count + (head == first ? spread % count : 0);
                table_->setColumnWidth(static_cast<int>(head), header.sectionSize(static_cast<int>(head)) + extra);
            }
        }
        first = last + 1;
    }
    table_->scrollToTop();
}

QString CResultTextWnd::LabelText() const {
    return label_->text();
}

void CResultTextWnd::ShowState() {
    const ModelHeader& header = app_.Header();
    maxMinTool_->setVisible(!header.IsFixedLoad());
    damageTool_->setVisible(text_ && text_->HasDamage());
    if (text_) label_->setText(ui::ToQt(outcome_.empty() ? text_->Label() : outcome_));
    ToolWindow::ShowState();
}

bool CResultTextWnd::WriteListFile() {
    if (!text_ || !text_->HasTable()) return false;
    std::string& path = app_.tableOutputPath;
    if (!CListFileDlg(app_, path, text_->Title(), this).Run()) return false;
    std::string& outcome = outcome_;
    bool written = false;
    if (File file(path, File::Mode::Create); !file.IsOpen()) {
        outcome = fmt::format("Failed in creating output file: {}", path);
    } else if (!file.WriteText(text_->ListFileText()) || !file.Close()) {
        outcome = fmt::format("File {} writing error, output terminated!", path);
    } else {
        outcome = fmt::format("Total {}-element results output to file {}", text_->Rows().size(), path);
        written = true;
    }
    if (!written) app_.prompter.Beep(ui::Sound::Error);
    ShowState();
    return written;
}

}  // namespace kovra::app
