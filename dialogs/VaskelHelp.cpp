// SPDX-License-Identifier: MIT
#include "dialogs/VaskelHelp.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>

#include "ui/VaskelCore.h"
#include "ui/VaskelWindow.h"

namespace vaskel {

// The style sheet of the tabs in HelpWindow's constructor repeats the amber and the brown as plain
// numbers, so a change of either has to be made there too.
static const QColor HelpAmber(247, 179, 38);
static const QColor HelpBrown(175, 70, 7);
static const QColor HelpMaroon(128, 0, 0);

// The tables are built once and live until the program ends, so callers may keep the reference. A
// value outside the enum gets the game's book.
const HelpLayout& HelpBookLayout(HelpBook book) {
    static const HelpLayout Game = {
        "GameHelp", "gameHelpWindow", "Vaskel - Help", 480, 360, 56, 432, 8, 56, "helpTabs", "", false,
        {
            {"introductionTab", "Introduction", "GameIntroduction"},
            {"playingTab", "Playing", "GamePlaying"},
            {"controlsTab", "Controls", "GameControls"},
            {"specialKeysTab", "Special Keys", "GameSpecialKeys"},
            {"scoringTab", "Scoring", "GameScoring"},
            {"buttonsTab", "Buttons", "GameButtons"},
            {"extrasTab", "Extras", "GameExtras"},
            {"hintsTab", "Hints", "GameHints"},
        }};
    static const HelpLayout Designer = {
        "DesignerHelp", "designerHelpWindow", "Level Designer Help", 480, 360, 56, 432, 8, 56, "helpTabs", "", false,
        {
            {"introductionTab", "Introduction", "DesignerIntroduction"},
            {"designerTab", "Designer", "DesignerDesigner"},
            {"buttonsTab", "Buttons", "DesignerButtons"},
            {"mapElementsTab", "Map Elements", "DesignerMapElements"},
            {"hintsTab", "Hints", "DesignerHints"},
        }};
    // A book without tabs still has one entry in its pages, which carries the document to load;
    // its sheet name and caption stay empty because no tab shows them.
    static const HelpLayout DefineKeys = {
        "DefineKeysHelp", "defineKeysHelpWindow", "Define Keys Help", 250, 390, 58, 204, 8, 56, "", "keysHelpText", true,
        {
            {"", "", "DefineKeys"},
        }};
    static const HelpLayout Organizer = {
        "OrganizerHelp", "organizerHelpWindow", "Level Organizer - Help", 480, 360, 62, 432, 8, 62, "", "organizerHelpText", false,
        {
            {"", "", "Organizer"},
        }};
    switch (book) {
        case HelpBook::Designer: return Designer;
        case HelpBook::DefineKeys: return DefineKeys;
        case HelpBook::Organizer: return Organizer;
        case HelpBook::Game:
        default: return Game;
    }
}

// Copies the page piece by piece, putting the current key text in place of placeholders such as
// {key:newGame}. Text without a placeholder comes back unchanged.
QString FillKeyNames(const QString& html, const OptionsRecord& options, const KeyBinding& newGameKey) {
    static const QRegularExpression Placeholder(QStringLiteral("\\{key:(cmd[A-Za-z]+|newGame)\\}"));
    QString out;
    out.reserve(html.size());
    // The end of the last placeholder replaced; what follows it is still to be copied. In "Press
    // {key:newGame} now" the match runs from 6 to 19, so "Press " is copied, then the key text,
    // and the final step adds " now" from 19 on.
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = Placeholder.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        GameCommand command = cmdNone;
        const QByteArray name = match.captured(1).toLatin1();
        const bool newGame = name == "newGame";
        // An unknown command name is skipped without moving last, so its placeholder stays in the
        // page as written. cmdNone is refused too, as it has no entry in Keys and the index below
        // is the command less one.
        if (!newGame &&
            (!GameCommandFromName(std::string_view(name.constData(), static_cast<size_t>(name.size())), command) ||
             command == cmdNone)) {
            continue;
        }
        const KeyBinding& binding = newGame ? newGameKey : options.Keys[command - 1];
        QString text = QString::fromLatin1(KeyBindingText(KeyBindingToInt(binding)).c_str());
        // A damaged options file can hold a binding without a key name.
        if (binding.KeyCode == 0 || KeyName(binding.KeyCode).empty()) {
            text = QStringLiteral("(no key)");
        }
        out += html.mid(last, match.capturedStart() - last);
        // A key text may hold a character such as < or &, which would otherwise be read as markup.
        out += text.toHtmlEscaped();
        last = match.capturedEnd();
    }
    out += html.mid(last);
    return out;
}

// The name is given without folder or ending: "GameHints" is read from the built-in resource
// :/help/GameHints.html. A page that cannot be opened yields a sentence to show, so callers need
// no error path.
QString LoadHelpDocument(const QString& document, const OptionsRecord& options, const KeyBinding& newGameKey) {
    QFile file(QStringLiteral(":/help/%1.html").arg(document));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("<p>This help page is not available.</p>");
    }
    return FillKeyNames(QString::fromUtf8(file.readAll()), options, newGameKey);
}

// The view belongs to its parent, which deletes it. It starts empty; ShowDocuments fills it.
static QTextBrowser* MakeTextView(QWidget* parent, const QString& name, bool keysColours) {
    QTextBrowser* view = new QTextBrowser(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    // A click on a link must not replace the help page with another document.
    view->setOpenLinks(false);
    // With the bar shown at all times the lines have the same width on short and long pages.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    view->setFont(font);
    view->document()->setDefaultFont(font);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, HelpAmber);
    palette.setColor(QPalette::Text, keysColours ? HelpMaroon : HelpBrown);
    view->setPalette(palette);
    if (!keysColours) {
        view->setFrameShape(QFrame::NoFrame);
    }
    return view;
}

// Builds the frame, the text views and the button but loads no text, which waits for showEvent.
// The base class is set up before Book, so the layout is looked up from the parameter.
HelpWindow::HelpWindow(GameState& g_, HelpBook book, QWidget* parent)
    : SkinnedDialog(parent, QString::fromLatin1(HelpBookLayout(book).ObjectName),
                    QString::fromLatin1(HelpBookLayout(book).Caption),
                    QSize(HelpBookLayout(book).Width, HelpBookLayout(book).Height)),
      Book(book),
      g(g_) {
    const HelpLayout& layout = HelpBookLayout(book);
    const QString group = QString::fromLatin1(layout.Group);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, HelpAmber);
    setPalette(palette);

    backgroundPicture = MakeBackground(
        this, LoadPicture(group, QStringLiteral("backgroundPicture"), layout.Width, layout.TitleHeight));

    // The text takes all the height below its top edge: 360 - 56 = 304 pixels in the game's book.
    const int textHeight = layout.Height - layout.TextTop;
    // A named page control means one tab for each page; an empty name means a single view straight
    // on the window.
    if (layout.PageControl[0] != '\0') {
        helpTabs = new QTabWidget(this);
        helpTabs->setObjectName(QString::fromLatin1(layout.PageControl));
        helpTabs->setGeometry(0, layout.TextTop, layout.Width, textHeight);
        helpTabs->setDocumentMode(true);
        helpTabs->tabBar()->setExpanding(false);
        helpTabs->tabBar()->setDrawBase(false);
        // Amber captions on the panel colour; the open tab is the darker one.
        helpTabs->setStyleSheet(QStringLiteral(
            "QTabWidget::pane { border: none; background: rgb(247,179,38); }"
            "QTabBar { background: rgb(247,179,38); }"
            "QTabBar::tab { font-family: Arial; font-size: 11px; font-weight: bold;"
            "  color: rgb(247,179,38); background: rgb(175,70,7); padding: 3px 5px;"
            "  margin-right: 1px; border-top-left-radius: 4px; border-top-right-radius: 4px; }"
            "QTabBar::tab:selected { background: rgb(110,40,4); color: rgb(255,224,130); }"));
        for (const HelpPage& page : layout.Pages) {
            const QString sheet = QString::fromLatin1(page.SheetName);
            // The last three letters, "Tab", are exchanged for "Text": "introductionTab" names its
            // view "introductionText". A new sheet name has to end in "Tab" as well.
            QTextBrowser* view = MakeTextView(helpTabs, sheet.chopped(3) + QStringLiteral("Text"), layout.KeysColours);
            view->setProperty("sheet", sheet);
            helpTabs->addTab(view, QString::fromLatin1(page.Caption));
            // The views must stand in the order of layout.Pages, because ShowDocuments pairs the
            // two by index.
            Views.push_back(view);
        }
    } else {
        QTextBrowser* view = MakeTextView(this, QString::fromLatin1(layout.TextView), layout.KeysColours);
        view->setGeometry(0, layout.TextTop, layout.Width, textHeight);
        Views.push_back(view);
    }

    buttons = new HoverButtons(this);
    doneButton = buttons->Add(group, QStringLiteral("donePicture"), layout.DoneLeft, layout.DoneTop, 35, 34);
    buttons->WatchBackground(backgroundPicture);
    if (book == HelpBook::DefineKeys) {
        // The define-keys help is one text view under the title: moving over
        // it puts the light out as well.
        buttons->WatchBackground(Views.front()->viewport());
    }
    connect(doneButton, &PaintBox::clicked, this, [this]() { doneClicked(); });
}

// Replaces the whole text of the views, with the key names taken from g at this moment. The loop
// stops at the shorter of the two lists.
void HelpWindow::ShowDocuments() {
    const HelpLayout& layout = HelpBookLayout(Book);
    for (size_t i = 0; i < Views.size() && i < layout.Pages.size(); ++i) {
        Views[i]->setHtml(LoadHelpDocument(QString::fromLatin1(layout.Pages[i].Document), g.Options, g.NewGameKey));
    }
}

void HelpWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    // The keys are read as they are now: a key redefined since the last
    // showing is named as it is.
    ShowDocuments();
    // Help always opens on its first page, at the top.
    if (helpTabs) {
        helpTabs->setCurrentIndex(0);
    }
    // Done after the texts are set, and for the hidden tabs too, so that a page scrolled in an
    // earlier showing starts at its top again.
    for (QTextBrowser* view : Views) {
        view->verticalScrollBar()->setValue(0);
    }
}

void HelpWindow::doneClicked() {
    accept();
}

}  // namespace vaskel
