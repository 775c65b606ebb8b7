/*
 * Builds the main window of a page layout program and routes menu items, tool buttons, keys and
 * window events to the code that carries them out. The constructor makes the widgets and the
 * command objects in a fixed order, then FormCreate reads the settings; the first show places the
 * window, and FormDestroy writes the settings back. Sheet and Cfg hold the state that the view,
 * the commands and the handlers share, while check marks on menus and buttons are copies of it.
 * Page commands reach the display again through the hooks set in CreateCommands, which lead to
 * ShowPaper and ShowFootNote.
 */
#include "app/ArrangeCommands.h"
#include "app/BoxCommands.h"
#include "app/ClipboardCommands.h"
#include "app/FileCommands.h"
#include "app/MoveCommands.h"
#include "app/MosaMain.h"
#include "app/PageCommands.h"
#include "app/PrintCommands.h"
#include "app/ViewCommands.h"
#include "app/RelinkCommands.h"
#include "app/FormatPanel.h"
#include "app/PdfProgress.h"
#include "app/SheetReading.h"
#include "app/RunDialogs.h"
#include "app/SheetCommands.h"
#include "app/ToolGlyphs.h"
#include "controls/DialogUtils.h"
#include "controls/ElidedLabel.h"
#include "controls/FirstWindow.h"
#include "controls/HListBox.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include "dialogs/FileFilterDlg.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/NumDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "dialogs/Sizedlg.h"
#include "sheet/PaperFormat.h"
#include "sheet/PictureKind.h"
#include "view/SheetView.h"
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

namespace {
// Pixel offsets of the tool buttons along the panel, indexed by button tag. A step of 30 lets
// neighbours 31 pixels wide overlap by one pixel, and a step of 35, as from 61 to 96, leaves a gap
// of 4 pixels between groups. The values have to keep rising, because ArrangeToolbar takes the
// last one as the length of the bar.
constexpr int ToolSlots[15] = {1, 31, 61, 96, 126, 156, 191, 221, 256, 286, 316, 346, 381, 411, 446};
constexpr int ToolPanelThickness = 34;
constexpr int ToolButtonSize = 31;
}

// A tag outside 0 to 14 gets the first slot instead of reading past the table. Tag 3 gives 96, tag
// 15 gives 1.
int TMosaForm::ToolSlot(int tag)
{
    return tag >= 0 && tag < 15 ? ToolSlots[tag] : 1;
}

// The order of these calls matters. CreateToolbar inserts its panel into the MainLayout made by
// CreateGraphicArea, and CreateCommands dereferences both View and Undo, so CreateGraphicArea and
// CreateUndo come before it. FormCreate is last because it sets menu items, tool buttons, the
// format panel, the view and the view commands, which must all exist by then.
TMosaForm::TMosaForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MosaForm"));
    CreateMenus();
    CreateGraphicArea();
    CreateToolbar();
    CreateStatusBar();
    CreateViewPanels();
    CreateShortcuts();
    CreateUndo();
    CreateCommands();
    CreateArrangeMenu();
    CreateClipboardItems();
    CreateSelection();
    FormCreate();
}

// The settings are saved here, while the menu bar and the toolbar items that FormDestroy asks are
// still alive; Qt deletes the child widgets only after this body has ended.
TMosaForm::~TMosaForm()
{
    FormDestroy();
}

// ---------------------------------------------------------------- building

// The commands by subject, on the window's sheet and undo history; their failures
// and messages are shown in message boxes.
void TMosaForm::CreateCommands()
{
    const auto show = [](const QString &message) { ErrorDialog(message); };
    Files = std::make_unique<TFileCommands>(Sheet, Cfg, PrtPfad, PrtFile, *Undo);
    Files->Report = show;
    Boxes = std::make_unique<TBoxCommands>(Sheet, *Undo);
    Boxes->Report = show;
    Printing = std::make_unique<TPrintCommands>(Sheet, Cfg, PrtPfad, PrtFile, Ininame);
    Printing->Report = show;
    Boxes->FileReread = [this](const QString &file) { View->PictureService().Refresh(file); };
    Viewing = std::make_unique<TViewCommands>(*View, Sheet, Cfg);
    Relinks = std::make_unique<TRelinkCommands>(Sheet, *Undo);
    Pages = std::make_unique<TPageCommands>(Sheet, *Undo);
    // The handlers for paper and footnote do not refresh the window themselves after a command.
    // These hooks are the way back, so a change that reaches the sheet by another route than a
    // click can update the same menu marks and layout.
    Pages->PaperChanged = [this] { ShowPaper(); };
    Pages->FootChanged = [this] { ShowFootNote(); };
}

// Makes one button and files it under its tag, which serves twice: as the index into ToolButtons
// and, kept as a property, as the slot number that ArrangeToolbar looks up. Each tag must be used
// once and lie within the array. The button gets no position here, since that depends on whether
// the bar is at the left or at the top.
QToolButton *TMosaForm::AddToolButton(int tag, int glyph, const QString &hint, void (TMosaForm::*handler)())
{
    auto *b = new QToolButton(ToolPanel);
    b->setProperty("Tag", tag);
    b->setIcon(ToolGlyph(static_cast<TGlyph>(glyph)));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(ToolButtonSize, ToolButtonSize);
    b->setAutoRaise(true);
    // Without this a click would take the keyboard focus from the widget that has it, and the keys
    // that follow would go to the button first.
    b->setFocusPolicy(Qt::NoFocus);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    connect(b, &QToolButton::clicked, this, handler);
    ToolButtons[static_cast<size_t>(tag)] = b;
    return b;
}

void TMosaForm::CreateToolbar()
{
    ToolPanel = new QWidget(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    // Tags 0 to 14 are all given out, one to a button. ArrangeToolbar walks the whole ToolButtons
    // array without a null test, so a button taken out here needs its array entry and its slot
    // taken out too.
    ClearBtn = AddToolButton(0, int(TGlyph::NewSheet), tr("neues Blatt anlegen"), &TMosaForm::ClearBtnClick);
    AddToolButton(1, int(TGlyph::Load), tr("Blatt laden"), &TMosaForm::LoadBtnClick);
    AddToolButton(2, int(TGlyph::Save), QString(), &TMosaForm::SaveItemClick);
    AddToolButton(3, int(TGlyph::InsertEps), tr("EPS einfügen"), &TMosaForm::InsertBtnClick);
    AddToolButton(4, int(TGlyph::Update), tr("EPS-Boxen aktualisieren"), &TMosaForm::UpdateBtnClick);
    AddToolButton(5, int(TGlyph::Text), tr("Text einfügen"), &TMosaForm::InsertTextItemClick);
    HochBtn = AddToolButton(6, int(TGlyph::Portrait), tr("Hochformat"), &TMosaForm::HochItemClick);
    QuerBtn = AddToolButton(7, int(TGlyph::Landscape), tr("Querformat"), &TMosaForm::QuerItemClick);
    AddToolButton(8, int(TGlyph::Page), tr("ganze Seite anzeigen"), &TMosaForm::FitItemClick);
    AddToolButton(9, int(TGlyph::ZoomIn), tr("vergrößern"), &TMosaForm::LargerItemClick);
    AddToolButton(10, int(TGlyph::ZoomOut), tr("verkleinern"), &TMosaForm::SmallerItemClick);
    RasterBtn = AddToolButton(11, int(TGlyph::Grid), tr("An Raster aurichten"), &TMosaForm::RasterBtnClick);
    AddToolButton(12, int(TGlyph::Print), tr("drucken"), &TMosaForm::PrintBtnClick);
    PreviewBtn = AddToolButton(13, int(TGlyph::Preview), tr("Vorschau"), &TMosaForm::PreviewBtnClick);
    EndBtn = AddToolButton(14, int(TGlyph::End), tr("Ende"), &TMosaForm::EndBtnClick);

    // Group 1: one of the two orientation buttons is down. Group 2: the grid
    // button may be up or down.
    HochBtn->setCheckable(true);
    QuerBtn->setCheckable(true);
    RasterBtn->setCheckable(true);
    // A pressed orientation button stays down when it is clicked again.
    HochBtn->setAutoExclusive(true);
    QuerBtn->setAutoExclusive(true);
    // Position 0 puts the bar before the drawing area, which is already in the layout.
    // ArrangeToolbar can then move the bar between left and top merely by changing the layout's
    // direction.
    MainLayout->insertWidget(0, ToolPanel);
}

void TMosaForm::CreateGraphicArea()
{
    auto *central = new QWidget(this);
    MainLayout = new QBoxLayout(QBoxLayout::LeftToRight, central);
    MainLayout->setContentsMargins(0, 0, 0, 0);
    MainLayout->setSpacing(0);

    GrafikPanel = new QWidget(central);
    GrafikPanel->setObjectName(QStringLiteral("GrafikPanel"));
    auto *grid = new QGridLayout(GrafikPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    // Per cent in hundredths, so that a zoom can keep a point in its place.
    VertScrollBar = new QScrollBar(Qt::Vertical, GrafikPanel);
    VertScrollBar->setFixedWidth(16);
    VertScrollBar->setRange(0, 10000);
    VertScrollBar->setSingleStep(100);
    VertScrollBar->setPageStep(1000);
    // In hundredths of a per cent 1500 stands for 15 per cent of the range; by the same measure an
    // arrow click moves by 1 per cent and a page step by 10.
    VertScrollBar->setValue(1500);
    HorzScrollBar = new QScrollBar(Qt::Horizontal, GrafikPanel);
    HorzScrollBar->setFixedHeight(16);
    HorzScrollBar->setRange(0, 10000);
    HorzScrollBar->setSingleStep(100);
    HorzScrollBar->setPageStep(1000);
    HorzScrollBar->setValue(0);
    // Shown only while the zoomed sheet is larger than the view.
    VertScrollBar->hide();
    HorzScrollBar->hide();

    // The view takes both scroll bars in its constructor, so they are made first. GrafikFeld
    // points to the same widget as View and is not a second one.
    View = new TSheetView(Sheet, HorzScrollBar, VertScrollBar, GrafikPanel);
    View->setObjectName(QStringLiteral("GrafikFeld"));
    GrafikFeld = View;
    // The lambda captures the window and not the label, because PosPanel is made later, in
    // CreateStatusBar. The member is read only when a signal arrives, so no position may be
    // reported before the status bar stands.
    connect(View, &TSheetView::positionChanged, this, [this](const QString &text) { PosPanel->setText(text); });
    // An empty text means that there is nothing more to report and takes the last message away. A
    // message shown here has no time limit and stays until it is cleared or replaced.
    connect(View, &TSheetView::pictureMessageChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    // This hint vanishes by itself after 15 seconds, as no later signal is connected that would
    // clear it.
    connect(&View->PictureService(), &TPreviewService::ghostscriptMissing, this,
            [this](const QString &text) { statusBar()->showMessage(text, 15000); });
    connect(&View->PictureWatcher(), &TPictureWatcher::pictureChanged, this, &TMosaForm::PictureFileChanged);
    connect(View, &TSheetView::contextMenuRequested, this, &TMosaForm::ShowBoxMenu);
    connect(View, &TSheetView::filesDropped, this, &TMosaForm::DropFiles);

    grid->addWidget(GrafikFeld, 0, 0);
    grid->addWidget(VertScrollBar, 0, 1);
    grid->addWidget(HorzScrollBar, 1, 0);
    // The stretch of 1 gives the drawing area all the space that is left; the toolbar is inserted
    // with stretch 0 and keeps its fixed thickness.
    MainLayout->addWidget(GrafikPanel, 1);
    setCentralWidget(central);
}

// The panels are added as ordinary status bar widgets, so a temporary message from showMessage
// covers them while it is up. Of the spare width JobPanel takes two parts and TargetPanel one:
// with 300 pixels to share out, about 200 and 100.
void TMosaForm::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setFixedHeight(24);
    bar->setSizeGripEnabled(true);
    FormatPanel = new TFormatPanel(bar);
    PosPanel = new QLabel(bar);
    PosPanel->setFixedWidth(120);
    TargetPanel = new TElidedLabel(bar);
    TargetPanel->setMinimumWidth(50);
    bar->addWidget(FormatPanel);
    bar->addWidget(PosPanel);
    bar->addWidget(TargetPanel, 1);
    JobPanel = new TElidedLabel(bar);
    JobPanel->setObjectName(QStringLiteral("JobPanel"));
    bar->addWidget(JobPanel, 2);
    PdfProgress = new TPdfProgress(bar, this);
    Reading = new TSheetReading(bar, this);
}

void TMosaForm::CreateMenus()
{
    QMenuBar *mb = menuBar();
    // Adds an entry and connects it to a handler, or leaves it unconnected if the handler is null.
    // The signal used is triggered, which setChecked does not emit. So methods such as
    // ShowOrientation can set check marks from the sheet without starting the handlers again; a
    // connection to toggled would make them call each other.
    auto item = [this](QMenu *menu, const QString &caption, void (TMosaForm::*handler)()) {
        QAction *a = menu->addAction(caption);
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu *datei = mb->addMenu(tr("&Datei"));
    NewItem = item(datei, tr("&neues Blatt"), &TMosaForm::ClearBtnClick);
    LoadItem = item(datei, tr("Blatt &laden ..."), &TMosaForm::LoadBtnClick);
    SaveItem = item(datei, tr("Blatt &sichern"), &TMosaForm::SaveItemClick);
    SaveAsItem = item(datei, tr("Blatt sichern &als ..."), &TMosaForm::SaveAsBtnClick);
    datei->addSeparator();
    DateiListe = datei->addMenu(tr("L&iste"));
    DateiListe->setObjectName(QStringLiteral("DateiListe"));
    datei->addSeparator();
    InsertEpsItem = item(datei, tr("&Bild einfügen .."), &TMosaForm::InsertBtnClick);
    item(datei, tr("A&ktualisieren"), &TMosaForm::UpdateBtnClick);
    item(datei, tr("&Fehlende Bilder .."), &TMosaForm::MissingItemClick);
    datei->addSeparator();
    EndItem = item(datei, tr("&Ende"), &TMosaForm::EndBtnClick);

    QMenu *bearbeiten = EditMenu = mb->addMenu(tr("&Bearbeiten"));
    UndoItem = item(bearbeiten, tr("&Rückgängig"), &TMosaForm::UndoItemClick);
    RedoItem = item(bearbeiten, tr("&Wiederholen"), &TMosaForm::RedoItemClick);

    QMenu *text = mb->addMenu(tr("&Text"));
    InsertTextItem = item(text, tr("&Neu Einfügen"), &TMosaForm::InsertTextItemClick);
    text->addSeparator();
    item(text, tr("PS-&Font .."), &TMosaForm::PSFontItemClick);

    PrintItem = mb->addAction(tr("D&rucken"));
    connect(PrintItem, &QAction::triggered, this, &TMosaForm::PrintBtnClick);

    QMenu *anzeige = mb->addMenu(tr("&Anzeige"));
    FitItem = item(anzeige, tr("&anpassen"), &TMosaForm::FitItemClick);
    LargerItem = item(anzeige, tr("&größer"), &TMosaForm::LargerItemClick);
    SmallerItem = item(anzeige, tr("&kleiner"), &TMosaForm::SmallerItemClick);
    anzeige->addSeparator();
    // Off on a slow machine: the boxes are their frames alone.
    PreviewsItem = item(anzeige, tr("EPS-&Bilder"), &TMosaForm::PreviewsItemClick);
    PreviewsItem->setCheckable(true);
    PreviewsItem->setChecked(true);
    ObjectSnapItem = item(anzeige, tr("An &Objekten ausrichten"), &TMosaForm::ObjectSnapItemClick);
    ObjectSnapItem->setCheckable(true);
    ObjectSnapItem->setChecked(true);
    anzeige->addSeparator();
    QMenu *werkzeug = anzeige->addMenu(tr("&Werkzeugleiste"));
    // An action group is exclusive by default: checking one member unchecks the other. The groups
    // for orientation, format, port, output directory and language below rely on this too, which
    // is why code elsewhere only ever checks the new entry.
    auto *tbGroup = new QActionGroup(this);
    TBTopItem = item(werkzeug, tr("&oben"), &TMosaForm::TBTopItemClick);
    TBLeftItem = item(werkzeug, tr("&links"), &TMosaForm::TBLeftItemClick);
    for (QAction *a : {TBTopItem, TBLeftItem}) {
        a->setCheckable(true);
        tbGroup->addAction(a);
    }
    TBLeftItem->setChecked(true);

    QMenu *einst = mb->addMenu(tr("&Einstellungen"));
    item(einst, tr("&Pfad für EPS-Dateien .."), &TMosaForm::EpsPfadItemClick);
    item(einst, tr("Datei-&Filter .."), &TMosaForm::FilterItemClick);
    einst->addSeparator();
    QMenu *papier = einst->addMenu(tr("Papier-F&ormat"));
    auto *orient = new QActionGroup(this);
    HochItem = item(papier, tr("&hoch"), &TMosaForm::HochItemClick);
    QuerItem = item(papier, tr("&quer"), &TMosaForm::QuerItemClick);
    for (QAction *a : {HochItem, QuerItem}) {
        a->setCheckable(true);
        orient->addAction(a);
    }
    papier->addSeparator();
    auto *formats = new QActionGroup(this);
    // The array is indexed by the paper format value itself, and ShowPaperFormat finds the entry
    // to check in the same way. The loop below uses every element, so each index needs an item.
    FormatItems[piA4] = item(papier, QStringLiteral("A&4"), &TMosaForm::A4FormItemClick);
    FormatItems[piA3] = item(papier, QStringLiteral("A&3"), &TMosaForm::A3FormItemClick);
    FormatItems[piA2] = item(papier, QStringLiteral("A&2"), &TMosaForm::A2FormItemClick);
    FormatItems[piA1] = item(papier, QStringLiteral("A&1"), &TMosaForm::A1FormItemClick);
    FormatItems[piA0] = item(papier, QStringLiteral("A&0"), &TMosaForm::A0FormItemClick);
    IndiItem = FormatItems[piUser] = item(papier, tr("&individuell .."), &TMosaForm::IndiItemClick);
    for (QAction *a : FormatItems) {
        a->setCheckable(true);
        formats->addAction(a);
    }
    FormatItems[piA4]->setChecked(true);

    QMenu *fuss = einst->addMenu(tr("Fuß&note"));
    PrintFootItem = item(fuss, tr("drucken"), &TMosaForm::PrintFootItemClick);
    PrintFootItem->setCheckable(true);
    fuss->addSeparator();
    item(fuss, tr("&Position"), &TMosaForm::FootPosItemClick);

    QMenu *raster = einst->addMenu(tr("&Raster"));
    item(raster, tr("&Größe .."), &TMosaForm::RasterItemClick);
    RasterOn = item(raster, tr("&ausrichten"), &TMosaForm::RasterOnClick);
    RasterOn->setCheckable(true);

    item(einst, tr("&Standard-Boxgröße .."), &TMosaForm::BoxsizeItemClick);
    einst->addSeparator();

    QMenu *drucker = einst->addMenu(tr("&Drucker"));
    auto *ports = new QActionGroup(this);
    // The index is one less than the port number: LPT1 sits at 0 and LPT4 at 3. SelectPrinterPort
    // and FormActivate subtract the one.
    LptItems[0] = item(drucker, QStringLiteral("LPT1"), &TMosaForm::LPT11Click);
    LptItems[1] = item(drucker, QStringLiteral("LPT2"), &TMosaForm::LPT21Click);
    LptItems[2] = item(drucker, QStringLiteral("LPT3"), &TMosaForm::LPT31Click);
    LptItems[3] = item(drucker, QStringLiteral("LPT4"), &TMosaForm::LPT41Click);
    for (QAction *a : LptItems) {
        a->setCheckable(true);
        ports->addAction(a);
    }
    drucker->addSeparator();
    PortMapItem = item(drucker, tr("&Zuordnung .."), &TMosaForm::PortMapItemClick);

    QMenu *psout = einst->addMenu(tr("PS-Ausgabe"));
    auto *outDirs = new QActionGroup(this);
    OutEpsDirItem = item(psout, tr("in &EPS-Verzeichnis"), &TMosaForm::OutEpsDirItemClick);
    OutDirItem = item(psout, tr("in anderes &Verzeichnis"), &TMosaForm::OutDirItemClick);
    for (QAction *a : {OutEpsDirItem, OutDirItem}) {
        a->setCheckable(true);
        outDirs->addAction(a);
    }
    OutEpsDirItem->setChecked(true);
    item(psout, tr("Dateinamen-&Suffix .."), &TMosaForm::SuffixItemClick);

    // Read once at start: the menu says so.
    QMenu *sprache = einst->addMenu(tr("Spr&ache"));
    auto *languages = new QActionGroup(this);
    // Index 0 is automatic, 1 German and 2 English; FormCreate picks the entry to check by these
    // same numbers.
    LanguageItems[0] = item(sprache, tr("&automatisch (wie die Umgebung)"), &TMosaForm::LanguageAutoItemClick);
    LanguageItems[1] = item(sprache, QStringLiteral("&Deutsch"), &TMosaForm::LanguageGermanItemClick);
    LanguageItems[2] = item(sprache, QStringLiteral("&English"), &TMosaForm::LanguageEnglishItemClick);
    for (QAction *a : LanguageItems) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    sprache->addSeparator();
    sprache->addAction(tr("Gilt ab dem nächsten Start"))->setEnabled(false);

    QAction *info = mb->addAction(tr("&Info"));
    connect(info, &QAction::triggered, this, &TMosaForm::InfoClick);

    EpsPopup = new QMenu(this);
    EpsPopup->setObjectName(QStringLiteral("EpsPopup"));
    EpsPopup->addAction(tr("EPS-Datei"))->setEnabled(false);
    EpsPopup->addSeparator();
    item(EpsPopup, tr("Datei &ersetzen .."), &TMosaForm::EpsReplItemClick);
    item(EpsPopup, tr("&aktualisieren"), &TMosaForm::EpsUpdateItemClick);
    // Only a PDF has pages to choose from.
    EpsPageItem = item(EpsPopup, tr("&Seite .."), &TMosaForm::EpsPageItemClick);
    item(EpsPopup, tr("&löschen"), &TMosaForm::EpsDelItemClick);
    EpsPopup->addSeparator();
    item(EpsPopup, tr("&Größe .."), &TMosaForm::EpsSizeItemClick);
    item(EpsPopup, tr("&Einpassen .."), &TMosaForm::EpsFitItemClick);
    item(EpsPopup, tr("&Originalgröße"), &TMosaForm::EpsNaturalSizeItemClick);
    item(EpsPopup, tr("90° &links drehen"), &TMosaForm::EpsTurnLeftItemClick);
    item(EpsPopup, tr("90° &rechts drehen"), &TMosaForm::EpsTurnRightItemClick);

    TextPopup = new QMenu(this);
    TextPopup->setObjectName(QStringLiteral("TextPopup"));
    TextPopup->addAction(tr("Text"))->setEnabled(false);
    TextPopup->addSeparator();
    item(TextPopup, tr("&ändern"), &TMosaForm::EditTextItemClick);
    item(TextPopup, tr("&kopieren"), &TMosaForm::CopyTextItemClick);
    item(TextPopup, tr("&löschen"), &TMosaForm::DelTextItemClick);
    TextPopup->addSeparator();
    item(TextPopup, tr("&Font"), &TMosaForm::TextFontItemClick);
    item(TextPopup, tr("&Drehen .."), &TMosaForm::TextTurnItemClick);
}

// ---------------------------------------------------------------- lifecycle

void TMosaForm::FormCreate()
{
    const QString exe = QCoreApplication::applicationFilePath();
    PrgName = QFileInfo(DelExt(exe)).fileName();
    PrtPfad.clear();
    // The settings file is named after the executable, so a copy of the program under another file
    // name keeps settings of its own.
    Ininame = MakeFileName(GetKnownFolder(csidlAppData), PrgName, QStringLiteral("ini"));

    {
        const TIniFile ini(Ininame);
        LoadMosaSettings(ini, GetKnownFolder(csidlPersonal), Cfg, Sheet);
    }
    PrtFile = QStringLiteral("Mosa.ps");
    TBLeftItem->setChecked(Cfg.ToolbarLeft);
    if (!Cfg.ToolbarLeft)
        TBTopItem->setChecked(false);
    // A maximised or minimised window returns to the stored place and size, and
    // writes them back at exit.
    if (Cfg.FormState == 1 || Cfg.FormState == 2) {
        move(Cfg.FormPos.left(), Cfg.FormPos.top());
        // The stored height leaves out the menu bar, so it is added again here. The bar has not
        // been laid out yet, hence its size hint and not its height: a stored 600 with a hint of
        // 22 gives 622. The place and size are set before the window state below, so that they
        // become the ones the window returns to.
        resize(Cfg.FormPos.width(), Cfg.FormPos.height() + menuBar()->sizeHint().height());
    }
    switch (Cfg.FormState) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: break;
    }

    ProgVers = VersionCaption(exe, QStringLiteral("Kartavo"), QStringLiteral("3.3"));
    ShowTitle(tr("neu"));
    ArrangeToolbar(TBLeftItem->isChecked());

    Sheet.FootBox = TEPSBox(TFPoint{10.0, 10.0});
    SetPaperFormat(Sheet.PaperFormat);
    InitSheetGeometry(Sheet.PapSize);
    Sheet.PrintFoot = Sheet.FootNote;
    PrintFootItem->setChecked(Sheet.PrintFoot);
    Sheet.BName.clear();
    Textline.clear();

    FileList = new THistoryList(this);
    FileList->LoadFromIni(Ininame, QStringLiteral("Files"));
    FileList->SetMenu(DateiListe);
    FileList->SetOnAutoItemClick([this](QObject *, const QString &name) { LoadDataListClick(name); });

    View->Reset();
    FName.clear();
    Sheet.BoxSize = TFPoint{10.0, 10.0};
    PreviewsItem->setChecked(Cfg.Previews);
    ObjectSnapItem->setChecked(Cfg.SnapObjects);
    // Any stored language other than "de" or "en", an empty one included, checks entry 0, the
    // automatic choice.
    LanguageItems[Cfg.Language == QLatin1String("de") ? 1 : Cfg.Language == QLatin1String("en") ? 2 : 0]->setChecked(true);
    Viewing->ApplySettings();
    Sheet.EPSList.Clear();
    Sheet.chg = false;
    PreviewBtn->setEnabled(false);
}

void TMosaForm::FormShow()
{
    if (RunDialogs.PsPrintDialog)
        RunDialogs.PsPrintDialog->LoadFromIni(Ininame, QStringLiteral("PrintFiles"));
}

// Runs on the first show and again each time the window becomes active. The first block places the
// window and is passed once only; the rest brings the controls in line with Cfg and Sheet and can
// be repeated without harm to the place the user has given the window. A window that starts
// minimised or maximised is skipped here, as FormCreate has already set its normal place.
void TMosaForm::FormActivate()
{
    if (!FActivated) {
        FActivated = true;
        if (windowState() == Qt::WindowNoState) {
            if (Cfg.FormPosStored || !screen()) {
                move(Cfg.FormPos.left(), Cfg.FormPos.top());
                resize(Cfg.FormPos.width(), Cfg.FormPos.height() + menuBar()->sizeHint().height());
            } else {
                // A first start: a good part of the screen, not a small window in its corner.
                setGeometry(FirstWindowGeometry(screen()->availableGeometry()));
            }
        }
    }
    UpdateGridControls();
    ShowOrientation();
    // A stored number outside 2 to 4 selects LPT1: 3 stays 3, while 0 or 7 becomes 1. Only the
    // check mark uses the corrected number; Cfg.PrtNr keeps its value. Without the check the array
    // index could fall outside LptItems.
    const int port = Cfg.PrtNr >= 2 && Cfg.PrtNr <= 4 ? Cfg.PrtNr : 1;
    LptItems[static_cast<size_t>(port - 1)]->setChecked(true);
    ShowOutputTarget();
    InitPlotField();
    FormResize();
}

bool TMosaForm::FormClose()
{
    // A save the user asked for that failed or was cancelled keeps the window
    // and the sheet; closing again and answering No discards the changes.
    return AskSaveFirst();
}

// Gathers the window's place, its state and the toolbar side into Cfg and writes them out together
// with the sheet's settings and the recent files. The flag makes a second call return at once, so
// the file is written at most once per window.
void TMosaForm::FormDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;

    // The window's own place and client size; a maximised or minimised window
    // keeps the place it returns to. A window never shown keeps what was read.
    if (FActivated) {
        const bool full = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        const QRect frame = full ? normalGeometry() : QRect(pos(), size());
        // Taking the menu bar off is the reverse of the addition at start: 622 less 22 is stored
        // as 600. Without it the window would grow by the height of the bar at every run. The
        // lower limit of 0 keeps a very small window from storing a negative height.
        Cfg.FormPos = QRect(frame.left(), frame.top(), frame.width(), qMax(0, frame.height() - menuBar()->height()));
        // Minimised is tested first, so a window that is both minimised and maximised is stored as
        // 1.
        Cfg.FormState = (windowState() & Qt::WindowMinimized) ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
    }
    Cfg.ToolbarLeft = TBLeftItem->isChecked();

    // The folder may not exist yet at the end of a first run, and writing a file does not create
    // it.
    QDir().mkpath(QFileInfo(Ininame).absolutePath());
    // Settings and recent files in one write: a failed one leaves the old file whole.
    TIniFile ini(Ininame);
    SaveMosaSettings(ini, Cfg, Sheet);
    FileList->SaveToIni(ini, QStringLiteral("Files"), true);
    if (!ini.UpdateFile())
        ErrorDialog(ini.LastError());
    Sheet.EPSList.Clear();
}

// FormActivate sets FActivated, so this happens on the first show alone. Later refreshes come
// through changeEvent when the window becomes active.
void TMosaForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!FActivated) {
        FormShow();
        FormActivate();
    }
}

// The test of FActivated holds back an activation that arrives before the first show has placed
// the window; showEvent makes that first call. Losing the activation also raises this event, and
// isActiveWindow filters it out.
void TMosaForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FActivated)
        FormActivate();
}

void TMosaForm::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

// The view is offered each key first, and only those it does not take go on to the standard
// handling.
void TMosaForm::keyPressEvent(QKeyEvent *event)
{
    if (View->FormKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

// Picks the menu for the box that was clicked. An index that fits no box opens nothing. With boxes
// 1 and 2 selected, a click on 2 opens the shared menu, whereas a click on 5 first makes 5 the
// only selected box and then opens the menu for its type. The selection is changed before the menu
// opens, so that its commands find the right box.
void TMosaForm::ShowBoxMenu(int Index, QPoint WPos)
{
    if (Index < 0 || Index >= Sheet.EPSList.Count())
        return;
    // Several selected boxes share one menu; a box outside the selection becomes it.
    if (View->Selection().Count() > 1 && View->Selection().Contains(Index)) {
        SelectionPopup->popup(WPos);
        return;
    }
    if (!View->Selection().Contains(Index))
        View->SetSelection({Index});
    const TEPSBox &box = *Sheet.EPSList.Boxes(Index);
    QMenu *menu = box.BoxTyp == btText ? TextPopup : EpsPopup;
    // The popup is shared by all picture boxes, so the page entry has to be shown or hidden anew
    // each time. The file kind is read only for a box that is not text, because the first test
    // already settles the matter otherwise.
    EpsPageItem->setVisible(box.BoxTyp != btText && ReadPictureKind(box.PSBoxName) == pkPdf);
    menu->popup(WPos);
}

// ---------------------------------------------------------------- layout

void TMosaForm::ArrangeToolbar(bool Left)
{
    if (Left) {
        MainLayout->setDirection(QBoxLayout::LeftToRight);
        // The limits from the other side must go first. A bar that was 34 pixels wide at the left
        // would otherwise keep that width at the top as well as its new height of 34, and shrink
        // to a small square.
        ToolPanel->setMinimumSize(0, 0);
        ToolPanel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ToolPanel->setFixedWidth(ToolPanelThickness);
        // The last slot plus one button and one pixel of margin: 446 + 31 + 1 = 478, so the end
        // button is not cut off.
        ToolPanel->setMinimumHeight(ToolSlot(14) + ToolButtonSize + 1);
    } else {
        MainLayout->setDirection(QBoxLayout::TopToBottom);
        ToolPanel->setMinimumSize(0, 0);
        ToolPanel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ToolPanel->setFixedHeight(ToolPanelThickness);
        ToolPanel->setMinimumWidth(ToolSlot(14) + ToolButtonSize + 1);
    }
    for (QToolButton *b : ToolButtons) {
        const int slot = ToolSlot(b->property("Tag").toInt());
        if (Left)
            b->move(1, slot);
        else
            b->move(slot, 1);
    }
}

void TMosaForm::TBTopItemClick()
{
    TBTopItem->setChecked(true);
    ArrangeToolbar(false);
}

void TMosaForm::TBLeftItemClick()
{
    TBLeftItem->setChecked(true);
    ArrangeToolbar(true);
}

// ---------------------------------------------------------------- paper

void TMosaForm::SetPaperFormat(TPaperFormat Format)
{
    Sheet.SetPaperFormat(Format);
    ShowPaperFormat();
}

// A format outside piA4 to piA0 is shown as the individual one. The comparison relies on these
// values lying in one unbroken run from piA4 up to piA0.
void TMosaForm::ShowPaperFormat()
{
    const TPaperFormat format = Sheet.PaperFormat;
    const int index = format >= piA4 && format <= piA0 ? format : piUser;
    FormatItems[static_cast<size_t>(index)]->setChecked(true);
    FormatPanel->setShortName(PaperShortName(format));
}

void TMosaForm::ShowOrientation()
{
    HochItem->setChecked(!Sheet.QuerFormat);
    QuerItem->setChecked(Sheet.QuerFormat);
    HochBtn->setChecked(!Sheet.QuerFormat);
    QuerBtn->setChecked(Sheet.QuerFormat);
}

// The layout is renewed before ShowBoxesOutside, so that whatever that reports refers to the new
// paper.
void TMosaForm::ShowPaper()
{
    ShowPaperFormat();
    ShowOrientation();
    RelayoutSheet();
    ShowBoxesOutside();
}

void TMosaForm::ShowFootNote()
{
    PrintFootItem->setChecked(Sheet.PrintFoot);
    View->Invalidate();
}

void TMosaForm::InitSheetGeometry(const TFPoint &PaperSize)
{
    Sheet.InitSheetGeometry(PaperSize);
}

void TMosaForm::RelayoutSheet()
{
    Viewing->Relayout();
}

void TMosaForm::SelectPaperFormat(TPaperFormat Format)
{
    CancelPendingMove();
    Pages->SetPaperFormat(Format);
}

void TMosaForm::HochItemClick()
{
    CancelPendingMove();
    Pages->SetLandscape(false);
}

void TMosaForm::QuerItemClick()
{
    CancelPendingMove();
    Pages->SetLandscape(true);
}

void TMosaForm::A4FormItemClick() { SelectPaperFormat(piA4); }
void TMosaForm::A3FormItemClick() { SelectPaperFormat(piA3); }
void TMosaForm::A2FormItemClick() { SelectPaperFormat(piA2); }
void TMosaForm::A1FormItemClick() { SelectPaperFormat(piA1); }
void TMosaForm::A0FormItemClick() { SelectPaperFormat(piA0); }

void TMosaForm::PrintFootItemClick()
{
    // The action has already toggled its own check mark.
    CancelPendingMove();
    Pages->SetFootNote(PrintFootItem->isChecked());
}

// ---------------------------------------------------------------- grid

void TMosaForm::UpdateGridControls()
{
    RasterBtn->setChecked(Cfg.Usegrid);
    RasterOn->setChecked(Cfg.Usegrid);
    Viewing->SetGrid(Cfg.Usegrid);
}

void TMosaForm::RasterBtnClick()
{
    // The button has already changed its own state when the click arrives, so isChecked gives the
    // new one.
    Viewing->SetGrid(RasterBtn->isChecked());
    UpdateGridControls();
}

void TMosaForm::RasterOnClick()
{
    // The item has toggled its own check mark.
    Viewing->SetGrid(RasterOn->isChecked());
    UpdateGridControls();
}

// ---------------------------------------------------------------- output

void TMosaForm::SelectPrinterPort(int nr)
{
    Cfg.PrtNr = nr;
    LptItems[static_cast<size_t>(nr - 1)]->setChecked(true);
    ShowOutputTarget();
}

void TMosaForm::LPT11Click() { SelectPrinterPort(1); }
void TMosaForm::LPT21Click() { SelectPrinterPort(2); }
void TMosaForm::LPT31Click() { SelectPrinterPort(3); }
void TMosaForm::LPT41Click() { SelectPrinterPort(4); }

// ---------------------------------------------------------------- about, end

void TMosaForm::InfoClick()
{
    InfoDialog(ProgVers + QLatin1Char('\r')
               + tr("Freie Software, ohne jede Gewähr; Nutzung auf eigene Verantwortung."));
}

// Goes through close() and so through closeEvent, which means the question about unsaved changes
// is asked here as well and can keep the window open.
void TMosaForm::EndBtnClick()
{
    close();
}

// ---------------------------------------------------------------- view

void TMosaForm::InitPlotField() { View->InitPlotField(); }
void TMosaForm::FormResize() { View->FormResize(); }
void TMosaForm::FitItemClick() { Viewing->ZoomToFit(); }
void TMosaForm::LargerItemClick() { Viewing->ZoomIn(); }
void TMosaForm::SmallerItemClick() { Viewing->ZoomOut(); }

void TMosaForm::PreviewsItemClick()
{
    // The item has toggled its own check mark.
    Viewing->SetPictures(PreviewsItem->isChecked());
}

// ---------------------------------------------------------------- settings dialogs

void TMosaForm::EpsPfadItemClick()
{
    if (RunDialogs.ShellDirDialog
        && RunDialogs.ShellDirDialog->Execute(tr("Verzeichnis mit EPS-Dateien"), false, true, false,
                                              QString(), Cfg.ArbPfad))
        ShowOutputTarget();
}

void TMosaForm::FilterItemClick()
{
    if (RunDialogs.FileFilterDialog)
        RunDialogs.FileFilterDialog->Execute(tr("Dateitypen"), Cfg.EpsFilter);
}

void TMosaForm::IndiItemClick()
{
    // The user types the sheet as it is shown.
    CancelPendingMove();
    TFPoint shown = UserSizeShown(Sheet.UserSize, Sheet.QuerFormat);
    if (RunDialogs.SizeDialog && RunDialogs.SizeDialog->Execute(ProgVers, tr("Papiergröße"), shown))
        Pages->SetUserSize(shown);
    else
        ShowPaperFormat(); // the radio item must not stay on "individuell"
}

void TMosaForm::BoxsizeItemClick()
{
    CancelPendingMove();
    // The dialog edits a copy, so cancelling leaves the sheet as it was; a confirmed size reaches
    // it through the page commands.
    TFPoint size = Sheet.BoxSize;
    if (RunDialogs.SizeDialog && RunDialogs.SizeDialog->Execute(ProgVers, tr("Boxgröße"), size))
        Pages->SetBoxSize(size);
}

void TMosaForm::FootPosItemClick()
{
    CancelPendingMove();
    const TFRect range = Sheet.FootPositionRange();
    double x = Sheet.FootPosX;
    double y = Sheet.FootPosY;
    // The sheet gives the limits: left and right bound the first value, bottom and top the second.
    // Bottom is passed before Top because the distance is measured from below, which makes it the
    // smaller limit. Both numbers are copies and are handed on only when the dialog is confirmed.
    if (InputTwoFloats(CursorPos(), tr("Position der Fußnote"), tr("Abstand von links:"),
                       QStringLiteral("cm"), tr("Abstand von unten:"), QStringLiteral("cm"),
                       tr("Abbrechen"), ffFixed, 5, 1, 5, 1, range.Left, range.Right, range.Bottom,
                       range.Top, x, y))
        Pages->SetFootPosition(x, y);
}

void TMosaForm::RasterItemClick()
{
    // The grid width is stored with the sheet but is no change that asks to be saved.
    int raster = Sheet.Raster;
    // Whole millimetres from 1 to 25 are accepted. The dialog works on the local copy, so leaving
    // it without confirming keeps the old width.
    if (!InputInteger(ProgVers, tr("Raster in mm:"), 1, 25, 1, imFixed, raster))
        return;
    Viewing->SetGridWidth(raster);
}
