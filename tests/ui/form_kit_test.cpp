/*
 * Tests the parts that forms are built from: the questions that Findings asks, the ListEditor
 * alone and behind its view, and the fields, messages and closing of a FormDialog. A
 * ScriptedPrompter plays the user and hands out its prepared answers in order, so each test sets
 * them before the action that asks. The list tests share NumberList, where a plain string stands
 * in for the text field. The dialog tests type with Enter, then call accept, or work on a running
 * dialog in the steps given to WithDialogs.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/scripted_prompter.h"
#include "ui/findings.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"
#include "ui_support/gui_test.h"

namespace kovra::ui {
namespace {

using namespace kovra::test;
using FormKit = GuiTest;

// Yes changes its meaning with the findings: it keeps the data while none is fatal and discards
// them once one is. No leads back to editing in both cases.
TEST(Findings, AFatalFindingCanOnlyBeDiscardedAndOthersMayBeKept) {
    ScriptedPrompter user;
    Findings none("The wall data is found:");
    // Without findings no box is shown and no answer is used up, although a heading was given.
    EXPECT_EQ(none.Ask(user), Findings::Verdict::Clean);
    EXPECT_TRUE(user.texts.empty());

    Findings some("The wall data is found:");
    // The second argument marks the finding as not fatal; the call further down leaves it out and
    // adds a fatal one.
    some.Add("\nHD not found!", false);
    EXPECT_EQ(some.Text(),
              "The wall data is found:\nHD not found!\nYou answer Yes to keep the data,\nor click No back "
              "to editing.");
    // One answer for each of the two calls of Ask that follow.
    user.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(some.Ask(user), Findings::Verdict::Keep);
    EXPECT_EQ(some.Ask(user), Findings::Verdict::Edit);

    // One fatal finding is enough: the earlier one stays in the text, but the closing question is
    // now that of data not accepted.
    some.Add("\nzero size!");
    EXPECT_EQ(some.Text(),
              "The wall data is found:\nHD not found!\nzero size!\nThe data not accepted!\nYou select Yes "
              "to discard the data,\nor answer No back to editing.");
    user.answers = {Answer::Yes, Answer::No};
    // EndOf turns the verdict into the result that a dialog's Finish returns: discarding gives
    // Unchanged, and going back to editing gives Stay.
    EXPECT_EQ(Findings::EndOf(some.Ask(user)), CommitResult::Unchanged);
    EXPECT_EQ(Findings::EndOf(some.Ask(user)), CommitResult::Stay);
}

/// Entries of numbers edited in one text field, which refuses what is not a number and may be asked to drop it.
struct NumberList {
    // What the text field would show; tests assign to it to type.
    std::string field;
    ScriptedPrompter user;
    std::vector<std::string> messages;
    // Starts with three entries, gives a new one the value 0 and holds at most four. The hooks
    // capture `this`, so a NumberList must not be copied or moved, and the members they use are
    // declared before the editor so that they exist first.
    ListEditor<int> editor{{1, 2, 3},
                           0,
                           4,
                           {.store = [this](std::size_t, int& entry) { return Store(entry); },
                            .show = [this](const int* entry) { field = entry ? std::to_string(*entry) : ""; },
                            .line = [](const int& entry) { return "n=" + std::to_string(entry); },
                            .edited = [this] { return field != Shown(); },
                            .message = [this](std::string_view text) { messages.emplace_back(text); }}};

    // The text that the field has when nothing was typed, empty without a current entry. The
    // `edited` hook compares texts and not numbers, so "01" over an entry of 1 counts as edited.
    std::string Shown() const {
        const auto current = editor.Current();
        return current ? std::to_string(editor.Entries()[*current]) : "";
    }
    // Only a text of one or more digits is stored, so "-5" and the empty text lead to the question
    // as well. Yes drops what was typed, and any other answer refuses the store, as happens when
    // no answer is prepared.
    StoreResult Store(int& entry) {
        if (field.find_first_not_of("0123456789") == std::string::npos && !field.empty()) {
            entry = std::stoi(field);
            return StoreResult::Stored;
        }
        return user.Confirm("drop?") ? StoreResult::Dropped : StoreResult::Refused;
    }
};

// Runs one list through all its actions, so each step builds on the entries and the current index
// that the step before it left.
TEST(ListEditor, WhatIsTypedIsStoredBeforeEveryActionAndARefusalStopsIt) {
    NumberList list;
    list.editor.ShowCurrent();
    list.field = "10";
    // Leaving entry 0 stores the 10 there before entry 2 is shown.
    ASSERT_TRUE(list.editor.Select(2));
    EXPECT_EQ(list.editor.Entries(), (std::vector{10, 2, 3}));
    EXPECT_EQ(list.field, "3");

    list.field = "30";
    // Stores 30 in entry 2, then appends a 0 and makes it current, which fills the list to its
    // limit of four.
    ASSERT_TRUE(list.editor.Add());
    EXPECT_EQ(list.editor.Entries(), (std::vector{10, 2, 30, 0}));
    EXPECT_EQ(list.editor.Current(), 3u);
    list.field = "40";
    // The typed text is stored before the limit is checked, so Add fails here and the 40 is in the
    // list all the same.
    EXPECT_FALSE(list.editor.Add());
    EXPECT_EQ(list.messages, std::vector<std::string>{"No more item can be added!"});
    // Stops the test on an empty list, where calling back() would be undefined.
    ASSERT_FALSE(list.editor.Entries().empty());
    EXPECT_EQ(list.editor.Entries().back(), 40);

    // Refused: the field keeps what was typed, and the current entry stays.
    list.field = "x";
    EXPECT_FALSE(list.editor.Select(0));
    EXPECT_EQ(list.field, "x");
    EXPECT_EQ(list.editor.Current(), 3u);
    EXPECT_FALSE(list.editor.Close());
    // Dropped: the entry is shown again and the action goes on.
    list.user.answers = {Answer::Yes};
    ASSERT_TRUE(list.editor.Select(1));
    EXPECT_EQ(list.field, "2");

    // The current index stays at 1, so once the 2 is gone from 10, 2, 30, 40 the entry that moved
    // up, 30, is shown.
    ASSERT_TRUE(list.editor.Delete());
    EXPECT_EQ(list.field, "30");
    // Insert puts the new 0 before the current entry and makes it current, so the 30 moves on to
    // index 2.
    ASSERT_TRUE(list.editor.Insert());
    EXPECT_EQ(list.editor.Entries(), (std::vector{10, 0, 30, 40}));
    EXPECT_EQ(list.editor.Current(), 1u);
    ASSERT_TRUE(list.editor.Select(3));
    // Behind the last entry nothing moves up, so the current index steps back from 3 to 2.
    ASSERT_TRUE(list.editor.Delete());
    EXPECT_EQ(list.editor.Current(), 2u);
    EXPECT_EQ(list.editor.Entries(), (std::vector{10, 0, 30}));

    // Restoring asks first, and No keeps everything.
    list.user.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(list.editor.Restore(list.user));
    EXPECT_EQ(list.editor.Entries(), (std::vector{10, 0, 30}));
    EXPECT_TRUE(list.editor.Restore(list.user));
    EXPECT_EQ(list.user.texts.back(), "Current data has been changed.\nDo you want to restore the orginal data?");
    // Restoring brings back the entries that the editor was built with, drops every edit since
    // then and shows the first entry.
    EXPECT_EQ(list.editor.Entries(), (std::vector{1, 2, 3}));
    EXPECT_FALSE(list.editor.Changed());
    EXPECT_EQ(list.field, "1");
}

// Current is an optional index, so an empty list has none instead of index 0, and actions must
// cope without it.
TEST(ListEditor, AnEmptyListHasNoCurrentEntryUntilOneIsAdded) {
    NumberList list;
    list.editor.Reset({});
    EXPECT_FALSE(list.editor.Current());
    // Closing works because the field and Shown() are both empty, so nothing counts as edited.
    // Otherwise Store would get the empty text and refuse it.
    EXPECT_TRUE(list.editor.Close());
    EXPECT_FALSE(list.editor.Delete());
    EXPECT_EQ(list.field, "");
    // Insert needs no current entry: in an empty list the new one gets index 0.
    ASSERT_TRUE(list.editor.Insert());
    EXPECT_EQ(list.editor.Current(), 0u);
    EXPECT_EQ(list.field, "0");
}

TEST_F(FormKit, TheListViewStoresTheFieldBeforeTheChoiceOfAnotherLine) {
    NumberList list;
    int refreshes = 0;
    ListEditorView view(list.editor, list.user, {ListEditorView::Action::Add, ListEditorView::Action::Delete},
                        [&] { ++refreshes; });
    list.editor.ShowCurrent();
    view.Show();
    EXPECT_EQ(view.List().count(), 3);
    EXPECT_EQ(view.List().item(1)->text(), "n=2");
    list.field = "7";
    // Choosing a row goes through the editor: the 7 is stored in entry 0, whose line is rewritten,
    // and then entry 2 fills the field.
    view.List().setCurrentRow(2);
    EXPECT_EQ(view.List().item(0)->text(), "n=7");
    EXPECT_EQ(list.field, "3");
    Click(view, "Add");
    EXPECT_EQ(view.List().count(), 4);
    EXPECT_EQ(view.List().currentRow(), 3);
    // A refused store keeps the line where it was.
    list.field = "y";
    view.List().setCurrentRow(0);
    // The list widget has to be set back to row 3, or its selection would differ from the editor's
    // current entry.
    EXPECT_EQ(view.List().currentRow(), 3);
    // A lower bound, so that a further refresh does no harm.
    EXPECT_GE(refreshes, 3);
}

TEST_F(FormKit, AnOptionalNumberIsNoneWhenEmptyAndTheThirdResultEndsTheDialogAsCancelled) {
    // The fields are bound to these members, so typing changes them directly and the test can read
    // them without closing the dialog.
    struct Dialog final : FormDialog {
        std::optional<float> limit = 0.25F;
        std::optional<double> other;
        bool shown = false;
        int leaves = 0;
        ScreenColor colour{1, 2, 3};
        CommitResult outcome = CommitResult::Unchanged;
        int finishes = 0;

        Dialog() : FormDialog("Test", nullptr) {
            // The title is a function and not a text, so it follows `shown` at the next refresh.
            Form group = Body().Group([this] { return shown ? "Shown" : "Hidden"; });
            group.Row("Limit").OptionalNumber(limit, -1.0F, 1.0F).OnLeave([this] { ++leaves; });
            // The name is the one by which findChild finds the label below.
            group.Row().Label([this] { return limit ? "given" : "none"; }).Named("state");
            group.Row("Other").OptionalNumber(other).VisibleWhen([this] { return shown; });
            group.Row("Colour").Colour(colour);
        }
        // Counts its calls, which shows whether accept got past the check of the fields.
        CommitResult Finish() override {
            ++finishes;
            return outcome;
        }
    };
    Dialog dialog;
    dialog.Refresh();
    EXPECT_EQ(TextOf(dialog, "Limit"), "0.25");
    EXPECT_EQ(TextOf(dialog, "Colour"), "#010203");
    EXPECT_FALSE(Find(dialog, "Other").isVisibleTo(&dialog));
    EXPECT_EQ(Find<QGroupBox>(dialog, "").title(), "Hidden");
    EXPECT_EQ(dialog.findChild<QLabel*>("state")->text(), "given");

    // A lone blank counts as empty and so gives no number instead of an error. The label follows
    // without a call of Refresh here.
    Enter(dialog, "Limit", " ");
    EXPECT_EQ(dialog.limit, std::nullopt);
    EXPECT_EQ(dialog.findChild<QLabel*>("state")->text(), "none");
    // 2 lies outside -1 to 1, so accept shows the message and stops before Finish.
    Enter(dialog, "Limit", "2");
    dialog.accept();
    EXPECT_EQ(TextOf(dialog, "message"), "Please enter a number between -1 and 1.");
    EXPECT_EQ(dialog.finishes, 0);
    Enter(dialog, "Limit", "-0.5");
    EXPECT_EQ(dialog.limit, -0.5F);
    // The dialog has not been shown yet and has no focus to lose, so the event is sent by hand.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&Find(dialog, "Limit"), &leave);
    EXPECT_EQ(dialog.leaves, 1);

    // A hidden field is not checked.
    dialog.shown = true;
    dialog.Refresh();
    EXPECT_TRUE(Find(dialog, "Other").isVisibleTo(&dialog));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Shown");
    // The text is no number and would hold accept back if the field were still visible.
    Enter(dialog, "Other", "abc");
    dialog.shown = false;
    dialog.Refresh();
    // Finish runs this time and returns Unchanged, which ends the dialog as rejected, so Run gives
    // false.
    WithDialogs([&] { EXPECT_FALSE(dialog.Run()); }, {[&](QDialog&) { dialog.accept(); }});
    EXPECT_EQ(dialog.finishes, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A number that was read but does not fit is answered with the range, and a text that cannot be
// read with a request for a number. "inf" and "nan" count as no number, and "2.5" as no integer.
TEST_F(FormKit, ANumberOutsideItsRangeIsToldTheRangeAndATextThatIsNoNumberIsAskedForOne) {
    struct Dialog final : FormDialog {
        float free = 1, least = 1, most = 1;
        int count = 1;
        float far = 0;
        Dialog() : FormDialog("Test", nullptr) {
            Body().Row("far").Number(far, 0.0F, 1e10F);
            Body().Row("free").Number(free);
            // With only a lower bound the message names that one alone: "0 or more".
            Body().Row("least").Number(least, 0.0F);
            // The lowest float as a lower bound counts as none, so the message speaks only of "10
            // or less".
            Body().Row("most").Number(most, std::numeric_limits<float>::lowest(), 10.0F);
            Body().Row("count").Number(count);
        }
    };
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"free", "1e40", "Please enter a number between -3.4028235e+38 and 3.4028235e+38."},
        {"free", "-1e40", "Please enter a number between -3.4028235e+38 and 3.4028235e+38."},
        {"free", "inf", "Please enter a number."},
        {"free", "nan", "Please enter a number."},
        {"free", "1e4x", "Please enter a number."},
        {"least", "-2", "Please enter a number of 0 or more."},
        {"most", "11", "Please enter a number of 10 or less."},
        {"count", "3e9", "Please enter an integer between -2147483648 and 2147483647."},
        {"count", "2.5", "Please enter an integer."},
        // A bound of the field's own beyond what an integer holds is named.
        {"far", "2e10", "Please enter a number between 0 and 1e+10."},
        {"far", "-1", "Please enter a number between 0 and 1e+10."},
    };
    for (const auto& [field, typed, message] : cases) {
        // A new dialog for each case, so that neither a typed text nor a message is carried over
        // to the next.
        Dialog dialog;
        dialog.Refresh();
        Enter(dialog, field, typed);
        dialog.accept();
        EXPECT_EQ(TextOf(dialog, "message"), message) << field << ' ' << typed;
    }
}

// A number is shown with the fewest digits that give it back; one too long for its field takes an exponent when that
// is shorter, so that the field shows it whole. What is shown reads back as the same number.
TEST_F(FormKit, ANumberTooLongForItsFieldIsShownWithAnExponent) {
    struct Dialog final : FormDialog {
        float value = 0;
        Dialog() : FormDialog("Test", nullptr) { Body().Row("value").Number(value); }
    };
    // The sign counts for the length: 300000000 has nine characters and stays, while -300000000
    // has ten and becomes -3e+08. 0.00012345678 is longer still but stays, because 1.2345678e-04
    // has the same 13 characters.
    const struct {
        float value;
        const char* shown;
    } cases[] = {
        {36200.0F, "36200"},
        {300000000.0F, "300000000"},
        {-300000000.0F, "-3e+08"},
        {3.62e13F, "3.62e+13"},
        {1.59235e10F, "1.59235e+10"},
        {123456790.0F, "123456790"},
        {0.00012345678F, "0.00012345678"},
        {1e-7F, "1e-07"},
        {-2.5F, "-2.5"},
    };
    for (const auto& c : cases) {
        Dialog dialog;
        dialog.value = c.value;
        dialog.Refresh();
        EXPECT_EQ(TextOf(dialog, "value"), c.shown) << c.value;
        // Types the shown text in again. The comparison after it is exact, since no digit that
        // matters may be lost.
        Enter(dialog, "value", QString::fromStdString(TextOf(dialog, "value")));
        EXPECT_EQ(dialog.value, c.value) << c.shown;
    }
}

// Reset shows the stored values again in every field, one that holds text that is no number included, and clears
// the message about that text.
TEST_F(FormKit, ResetShowsEveryValueAgainAndClearsTheMessage) {
    struct Dialog : FormDialog {
        Dialog() : FormDialog("Test", nullptr) {
            Body().Row("value").Number(value, 0, 10).Named("value");
            // The callback only puts the value back; showing it and clearing the message is left
            // to the dialog.
            AddResetButton([this] { value = stored; });
        }
        double value = 3, stored = 3;
    } dialog;
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Enter(shown, "value", "abc");
                    shown.accept();
                    // A refused accept leaves the dialog open, and only then is there something to
                    // reset.
                    ASSERT_TRUE(shown.isVisible());
                    EXPECT_NE(TextOf(shown, "message"), "");
                    Find<QPushButton>(shown, "Reset").click();
                    EXPECT_EQ(TextOf(shown, "value"), "3");
                    EXPECT_EQ(TextOf(shown, "message"), "");
                    // Closes the dialog so that Run can return.
                    shown.reject();
                }});
}

// Every way out of a changed dialog asks before the change is dropped, unless the Escape key is to discard it.
TEST_F(FormKit, EveryWayOutAsksWhileSomethingChanged) {
    enum class Way { CloseBox, EscapeKey, CancelButton };
    const auto leave = [](FormDialog& dialog, Way way) {
        // close() returns a bool. The cast makes this return void like the keyClick one, as a
        // lambda with a deduced type must return the same type everywhere.
        if (way == Way::CloseBox) return void(dialog.close());
        if (way == Way::EscapeKey) return QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    };
    // Of the six pairs only the Escape key with Discards closes without a question; that setting
    // does not touch the close box or Cancel.
    const struct {
        Way way;
        FormDialog::Escape escape;
        bool asks;
    } cases[] = {
        {Way::CloseBox, FormDialog::Escape::Asks, true},       {Way::EscapeKey, FormDialog::Escape::Asks, true},
        {Way::CancelButton, FormDialog::Escape::Asks, true},   {Way::CloseBox, FormDialog::Escape::Discards, true},
        {Way::EscapeKey, FormDialog::Escape::Discards, false}, {Way::CancelButton, FormDialog::Escape::Discards, true},
    };
    for (const auto& c : cases) {
        // The stream operator returns a reference to the temporary message, and plain auto makes a
        // copy that outlives it.
        const auto label = ::testing::Message()
                           << "way " << static_cast<int>(c.way) << ", escape " << static_cast<int>(c.escape);
        ScriptedPrompter user;
        bool changed = false;
        FormDialog dialog("Test", nullptr);
        // `changed` is captured by reference and read when the dialog is about to close, so a step
        // can set it while the dialog is open.
        dialog.AskBeforeClosing([&] { return changed; }, user, c.escape);
        // Starts as true, so the check at the end holds only if Run has returned false.
        bool accepted = true;
        WithDialogs([&] { accepted = dialog.Run(); }, {[&](QDialog&) {
                        // Nothing changed: nothing to ask.
                        leave(dialog, c.way);
                        EXPECT_FALSE(dialog.isVisible()) << label;
                    }});
        EXPECT_TRUE(user.texts.empty()) << label;
        // The same dialog runs a second time, now with a change made while it is open.
        WithDialogs([&] { accepted = dialog.Run(); }, {[&](QDialog&) {
                        changed = true;
                        // No must keep the dialog open, and the second attempt further down
                        // answers Yes.
                        user.answers = {Answer::No};
                        leave(dialog, c.way);
                        EXPECT_EQ(dialog.isVisible(), c.asks) << label;
                        // Escape has discarded the change without a question, so there is no
                        // dialog left to leave again and the prepared No stays unused.
                        if (!dialog.isVisible()) return;
                        EXPECT_EQ(user.texts.back(),
                                  "The data has been changed.\nSure to discard and close the dialog "
                                  "window?");
                        user.answers = {Answer::Yes};
                        leave(dialog, c.way);
                        EXPECT_FALSE(dialog.isVisible()) << label;
                    }});
        EXPECT_FALSE(accepted) << label;
        // Two questions where the dialog asks, the No and then the Yes, and none where it
        // discards.
        EXPECT_EQ(user.texts.size(), c.asks ? 2u : 0u) << label;
    }
}

}  // namespace
}  // namespace kovra::ui
