// SPDX-License-Identifier: MIT
// The help windows of the game. One class draws all four of them; each book
// is a fixed list of pages, and every page is one rich text document stored
// as a resource.
//
// Opening a help window (it is modal, made for one showing):
//
//     HelpWindow help(g, HelpBook::Game, this);        // the game help, eight tabs
//     help.exec();
//
//     HelpWindow help(g, HelpBook::Designer, this);    // level designer help, five tabs
//     HelpWindow help(g, HelpBook::DefineKeys, this);  // define-keys help, one page
//     HelpWindow help(g, HelpBook::Organizer, this);   // level organizer help, one page
//
// The documents are Qt rich text (the HTML subset of QTextBrowser) in
// assets/help/<Document>.html, loaded as :/help/<Document>.html. The
// document names of every book are in HelpBookLayout below:
//
//     game help       GameIntroduction, GamePlaying, GameControls,
//                     GameSpecialKeys, GameScoring, GameButtons,
//                     GameExtras, GameHints
//     designer help   DesignerIntroduction, DesignerDesigner,
//                     DesignerButtons, DesignerMapElements, DesignerHints
//     define keys     DefineKeys
//     organizer help  Organizer
//
// Writing a document: plain HTML without colours or fonts of its own takes
// the window's bold "Arial" 11 pixels in the window's text colour. The text
// {key:cmdMoveLeft} (any command name of GameCommandName) is replaced, when
// the window opens, by the player's current key for that command, such as
// "Left arrow" or "Ctrl+Alt+6", so the help always names the keys the game
// really answers to.
#pragma once

#include <vector>

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QTabWidget>
#include <QTextBrowser>

#include "ui/VaskelWindow.h"

#include "global/VaskelGlobal.h"

namespace vaskel {

class HoverButtons;
class PaintBox;

enum class HelpBook { Game, Designer, DefineKeys, Organizer };

// One page of a help book: the tab sheet's name, the tab's caption and the
// name of its document.
struct HelpPage {
    const char* SheetName;  // "introductionTab"; empty for a book of one page
    const char* Caption;    // "Introduction"
    const char* Document;   // "GameIntroduction": :/help/GameIntroduction.html
};

// The fixed layout of one help window.
struct HelpLayout {
    const char* Group;        // picture group of the title picture and Done: "GameHelp"
    const char* ObjectName;   // "gameHelpWindow"
    const char* Caption;      // "Vaskel - Help"
    int Width;                // client size
    int Height;
    int TitleHeight;          // height of the title picture across the top
    int DoneLeft;             // the Done button, 35 x 34
    int DoneTop;
    int TextTop;              // top of the page control or of the single text view
    const char* PageControl;  // "helpTabs"; empty for a book of one page
    const char* TextView;     // object name of the single text view; empty for tabs
    bool KeysColours;         // maroon on amber with a border (define-keys help)
    std::vector<HelpPage> Pages;
};

const HelpLayout& HelpBookLayout(HelpBook book);

// Replaces every {key:cmdName} of a document with the escaped display text
// of that command's current binding, and {key:newGame} with that of the key
// that begins a new game. An unknown name is left as it stands.
QString FillKeyNames(const QString& html, const OptionsRecord& options,
                     const KeyBinding& newGameKey = DefaultNewGameKey);

// The document :/help/<document>.html with the current keys filled in; a
// short notice when the document is missing, so a page is never blank.
QString LoadHelpDocument(const QString& document, const OptionsRecord& options,
                         const KeyBinding& newGameKey = DefaultNewGameKey);

class HelpWindow : public SkinnedDialog {
    Q_OBJECT
public:
    HelpWindow(GameState& g, HelpBook book, QWidget* parent = nullptr);

    const HelpBook Book;
    PaintBox* doneButton;
    QTabWidget* helpTabs = nullptr;        // null for a book of one page
    std::vector<QTextBrowser*> Views;    // one per page, in page order

    // Reads the documents again with the keys of the options as they are now.
    void ShowDocuments();
    void doneClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameState& g;
};

}  // namespace vaskel
