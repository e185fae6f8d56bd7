/*
 * Shows one table of text results in a grid under a label, and lets the user change its kind or
 * section, filter it by damage and write it to a file. text_ holds the table, rows_ points at it
 * and the grid draws from rows_, so a change goes to text_ first and reaches the screen through
 * ShowRows. ShowKind creates text_; the conditions of the tools test for it first, since the
 * window can exist before a table does. ShowState sets the label, where the outcome of the last
 * output takes precedence over the table's own text.
 */
#include "main/windows/results/result_text_window.h"

#include <fmt/format.h>

#include <QComboBox>
#include <QLabel>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

#include "main/windows/dialogs/list_file_dialog.h"
#include "platform/file.h"
#include "ui/qt_types.h"

namespace kovra::app {

namespace {

constexpr QColor kLabelBand(244, 240, 224);
constexpr QColor kSelected(187, 255, 136);

}  // namespace

CResultTextWnd::CResultTextWnd(CKovraApp& app, QWidget* parent)
    : ToolWindow("KOVRA - Text Presentation of Analysis Resultes", app.settings.windowRects[WindowKind::ResultText],
                 parent),
      app_(app),
      kinds_(new QComboBox),
      label_(new QLabel),
      table_(new ui::RecordTable(rows_, nullptr)) {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins({});
    column->setSpacing(0);
    // A QLabel fills its background with the palette's Window colour only when this is on, so the
    // band needs both settings.
    label_->setAutoFillBackground(true);
    QPalette band = label_->palette();
    band.setColor(QPalette::Window, kLabelBand);
    label_->setPalette(band);
    label_->setContentsMargins(8, 4, 8, 4);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label_);
    table_->SetSelectedColour(kSelected);
    column->addWidget(table_, 1);
    setCentralWidget(pane);
    AddTools();

    // Plain B and N, without a modifier key, share GoTo with the tools. GoTo returns at once while
    // there is no table.
    for (const auto& [key, move] : {std::pair{Qt::Key_B, Move::Prior}, std::pair{Qt::Key_N, Move::Next}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, move] { GoTo(move); });
    }
}

CResultTextWnd::~CResultTextWnd() {
    // The table asks for the rows while it goes, and they go before the window's children.
    delete centralWidget();
}

void CResultTextWnd::AddTools() {
    kinds_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kinds_->setToolTip("Kind of results");
    Tools().addWidget(kinds_);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // FillKindList can refill the list without calling back here.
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
    // rows_ points into text_, and emplace destroys the table held there, so the grid has to let
    // go of it first.
    rows_.Reset(nullptr);
    table_->Reload();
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
    // listed_ is empty until ShowKind fills it, so the range test also stops text_ from being read
    // before it exists. Choosing the kind on screen again reads nothing.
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
    // The pointer leads into the optional itself, so text_ must hold a table here.
    rows_.Reset(&*text_);
    table_->Reload();
    table_->SelectRow(0);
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
    // A reference to the application's own path, so a name changed through it outlasts this call.
    std::string& path = app_.tableOutputPath;
    if (!CListFileDlg(app_, path, text_->Title(), this).Run()) return false;
    std::string& outcome = outcome_;
    bool written = false;
    // The file stays open through the whole if chain. Close is part of the second test, so a
    // failure that shows up only on closing also counts as a writing error.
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
