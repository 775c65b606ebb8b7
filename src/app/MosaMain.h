#pragma once
#include "settings/MosaSettings.h"
#include "sheet/SheetSnapshot.h"
#include "controls/ElidedLabel.h"
#include "sheet/Sheet.h"
#include <QAction>
#include <QMainWindow>
#include <array>
#include <vector>
#include <memory>

class QActionGroup;
class QBoxLayout;
class QLabel;
class QMenu;
class QScrollBar;
class QToolButton;
class TBoxCommands;
class TFileCommands;
class TPrintCommands;
class TPageCommands;
class TViewCommands;
class TRelinkCommands;
class TMissingPicturesDialog;
class TArrangeCommands;
class TClipboardCommands;
class TMoveCommands;
class TFormatPanel;
class TPdfProgress;
class TSheetReading;
struct TSheetRead;
class THistoryList;
class TSheetView;

class TSheetUndo;

// The main window: menus, toolbar, status bar and the sheet view area. It owns
// the sheet; the rules live in the sheet, print and view layers.
class TMosaForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMosaForm(QWidget *parent = nullptr);
    ~TMosaForm() override;

    // What the window works on, to read, for the tests and for what is built on the
    // window: the sheet and the settings (changed only through the commands, the sheet
    // file and the settings file); the view (its own interface); the settings file, the
    // job's output folder and file, the last picture file chosen, the last text entered
    // and the recent sheet files.
    const TSheet &CurrentSheet() const { return Sheet; }
    const TMosaSettings &Settings() const { return Cfg; }
    TSheetView *SheetView() const { return View; }
    const QString &SettingsFile() const { return Ininame; }
    const QString &JobFolder() const { return PrtPfad; }
    void SetJobFolder(const QString &Folder) { PrtPfad = Folder; }
    const QString &JobFile() const { return PrtFile; }
    void SetJobFile(const QString &File) { PrtFile = File; }
    const QString &LastPictureFile() const { return FName; }
    void SetLastPictureFile(const QString &File) { FName = File; }
    const QString &LastText() const { return Textline; }
    THistoryList *RecentFiles() const { return FileList; }

    // The widgets and menus, which the tests use as a user does.
    QWidget *ToolPanel = nullptr;

    QScrollBar *VertScrollBar = nullptr;
    QScrollBar *HorzScrollBar = nullptr;
    std::array<QToolButton *, 15> ToolButtons{};
    QToolButton *ClearBtn = nullptr, *HochBtn = nullptr, *QuerBtn = nullptr, *RasterBtn = nullptr,
                *PreviewBtn = nullptr, *EndBtn = nullptr;
    TFormatPanel *FormatPanel = nullptr;
    TElidedLabel *TargetPanel = nullptr; // shortened with "…" where the bar is narrow, whole as tooltip
    TElidedLabel *NoticePanel = nullptr; // boxes left outside the paper
    QLabel *ZoomPanel = nullptr;
    TElidedLabel *JobPanel = nullptr; // where the last job went
    TPdfProgress *PdfProgress = nullptr; // the PDF being made in the background
    TSheetReading *Reading = nullptr;    // a sheet file being read in the background

    QMenu *DateiListe = nullptr;
    QAction *TBTopItem = nullptr, *TBLeftItem = nullptr;
    QAction *HochItem = nullptr, *QuerItem = nullptr;
    QAction *IndiItem = nullptr;
    std::array<QAction *, 6> FormatItems{}; // by TPaperFormat; 0 = "&individuell .."
    QAction *PrintFootItem = nullptr;
    QAction *RasterOn = nullptr;
    std::array<QAction *, 4> LptItems{};
    QAction *PortMapItem = nullptr; // "&Zuordnung .."
    QAction *OutDirItem = nullptr;
    QAction *NewItem = nullptr, *LoadItem = nullptr, *SaveItem = nullptr, *SaveAsItem = nullptr,
            *InsertEpsItem = nullptr, *EndItem = nullptr, *InsertTextItem = nullptr, *PrintItem = nullptr,
            *FitItem = nullptr, *LargerItem = nullptr, *SmallerItem = nullptr;
    QAction *UndoItem = nullptr, *RedoItem = nullptr;
    QAction *SelectAllItem = nullptr;  // "Alles &auswählen"
    QAction *ObjectSnapItem = nullptr; // "An &Objekten ausrichten"
    QAction *LanguageItems[3] = {};    // "Spr&ache": automatisch, Deutsch, English
    TElidedLabel *SelectionPanel = nullptr; // "N Boxen ausgewählt" and their size

    // Toolbar slot of each button by its tag: top edge (left toolbar) or left edge (top toolbar).
    static int ToolSlot(int tag);

    bool ToolbarAtLeft() const { return TBLeftItem->isChecked(); }

public slots:
    void ClearBtnClick();
    void LoadBtnClick();
    void SaveItemClick();
    void SaveAsBtnClick();
    void LoadDataListClick(const QString &FileName);
    void InsertBtnClick();
    void UpdateBtnClick();
    void MissingItemClick();
    void InsertTextItemClick();
    void PSFontItemClick();
    void PrintBtnClick();
    void FitItemClick();
    void LargerItemClick();
    void SmallerItemClick();
    void PreviewsItemClick();
    void SelectAllItemClick();
    void ObjectSnapItemClick();
    void LanguageAutoItemClick();
    void LanguageGermanItemClick();
    void LanguageEnglishItemClick();
    // The selection moved by an arrow key; a picture scaled by its corner.
    void NudgeSelection(int Dx, int Dy, Qt::KeyboardModifiers Modifiers, bool Repeat);
    void ScaleByCorner(int Index, double XScale, double YScale, TFPoint Orig);
    // The status bar's word on the selection.
    void ShowSelection();
    void TBTopItemClick();
    void TBLeftItemClick();
    void EpsPfadItemClick();
    void FilterItemClick();
    void HochItemClick();
    void QuerItemClick();
    void A4FormItemClick();
    void A3FormItemClick();
    void A2FormItemClick();
    void A1FormItemClick();
    void A0FormItemClick();
    void IndiItemClick();
    void PrintFootItemClick();
    void FootPosItemClick();
    void RasterItemClick();
    void RasterBtnClick();
    void RasterOnClick();
    void BoxsizeItemClick();
    void LPT11Click();
    void LPT21Click();
    void LPT31Click();
    void LPT41Click();
    void PortMapItemClick();
    void OutEpsDirItemClick();
    void OutDirItemClick();
    void SuffixItemClick();
    void PreviewBtnClick();
    void InfoClick();
    void EndBtnClick();
    void EpsReplItemClick();
    void EpsUpdateItemClick();
    void EpsPageItemClick();
    void EpsDelItemClick();
    void EditTextItemClick();
    void CopyTextItemClick();
    void DelTextItemClick();
    void TextFontItemClick();
    void DeleteKeyClick();
    void EpsSizeItemClick();
    void EpsFitItemClick();
    void EpsNaturalSizeItemClick();
    void EpsTurnLeftItemClick();
    void EpsTurnRightItemClick();
    void TextTurnItemClick();
    // Ctrl+R (Left) and Ctrl+Shift+R on the picture under the pointer.
    void TurnKeyClick(bool Left);
    // Files from the command line: sheets are loaded, EPS files laid side by side
    // from the place the insert command proposes.
    void OpenFiles(const QStringList &Sheets, const QStringList &EpsFiles);
    // Files dropped on the sheet at the view's pixel Pixel.
    void DropFiles(const QStringList &Files, QPoint Pixel);
    void UndoItemClick();
    // "An&ordnen" and the clipboard items of "Bearbeiten", on the view's selection.
    void AlignLeftItemClick();
    void AlignRightItemClick();
    void AlignTopItemClick();
    void AlignBottomItemClick();
    void AlignHCentreItemClick();
    void AlignVCentreItemClick();
    void DistributeHItemClick();
    void DistributeVItemClick();
    void SameWidthItemClick();
    void SameHeightItemClick();
    void ToFrontItemClick();
    void ToBackItemClick();
    void DeleteSelectionItemClick();
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void DuplicateItemClick();
    void RedoItemClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormClose(); // false: the window stays open
    void FormDestroy();
    void ArrangeToolbar(bool Left);
    void SetPaperFormat(TPaperFormat Format);
    // The menus and buttons follow the sheet's paper format, its orientation, its footnote.
    void ShowPaperFormat();
    void ShowOrientation();
    // After a change of paper: marks, layout and the boxes outside it.
    void ShowPaper();
    void ShowFootNote();
    void InitSheetGeometry(const TFPoint &PaperSize);
    void RelayoutSheet();
    void SelectPaperFormat(TPaperFormat Format);
    void SelectPrinterPort(int nr);
    void ShowOutputTarget();
    void InitPlotField();
    void FormResize();
    void UpdateGridControls();
    void ShowBoxMenu(int Index, QPoint WPos);

    void CreateMenus();
    void CreateToolbar();
    void CreateStatusBar();
    void CreateGraphicArea();
    void CreateShortcuts();
    void CreateUndo();
    void CreateCommands();
    void CreateArrangeMenu();
    void CreateClipboardItems();
    // The items that need a selection (or a clipboard) follow it.
    void UpdateSelectionItems();
    // The selected boxes, after a move still in progress is cancelled.
    std::vector<int> SelectedBoxes();
    // Files pasted from a file manager: placed as a drop at the pointer, else side by side.
    void PasteFiles(const QStringList &Files);
    void CreateViewPanels();
    // After a change of paper: marks the boxes that lie outside it and says how many.
    void ShowBoxesOutside();
    void ClearBoxesOutside();
    // After undo or redo: menus, status bar and view follow the sheet.
    void SheetRestored();
    // A move of a box (picked, inserted or copied) becomes one undo step when it ends.
    void BeginMoveRecord(const QString &Text);
    // Boxes of the sheet picked up: the step keeps only their places.
    void BeginPickedMoveRecord(const std::vector<int> &Boxes);
    void EndMoveRecord();
    void Record(const QString &Text, const TSheetSnapshot &Before);
    QToolButton *AddToolButton(int tag, int glyph, const QString &hint, void (TMosaForm::*handler)());

    // The window's state (names as the program has always used them).
    QString Ininame;  // settings file
    QString PrtFile = QStringLiteral("Mosa.ps");
    QString PrtPfad;  // output folder; empty = the EPS folder
    QString Textline; // last entered text
    QString FName;    // last EPS file
    TMosaSettings Cfg;
    TSheet Sheet;
    THistoryList *FileList = nullptr; // recent sheet files, menu "L&iste"
    TSheetUndo *Undo = nullptr;       // undo and redo of the sheet; drives chg
    // The sheet view holds the view and move state.
    TSheetView *View = nullptr;

    // What nothing outside the window reaches.
    QString PrgName;  // executable name without folder and extension
    QString ProgVers; // title with version
    QWidget *GrafikPanel = nullptr;
    QWidget *GrafikFeld = nullptr; // the view
    QLabel *PosPanel = nullptr;
    QMenu *EpsPopup = nullptr;
    QAction *EpsPageItem = nullptr; // "Seite ..", shown for PDF boxes
    QMenu *TextPopup = nullptr;
    QAction *PreviewsItem = nullptr; // "EPS-&Bilder"
    QAction *OutEpsDirItem = nullptr;
    QAction *DeleteKeyItem = nullptr; // Delete on the box under the pointer
    QAction *TurnLeftKeyItem = nullptr, *TurnRightKeyItem = nullptr;

    std::unique_ptr<TFileCommands> Files;
    std::unique_ptr<TBoxCommands> Boxes;
    std::unique_ptr<TPrintCommands> Printing;
    std::unique_ptr<TViewCommands> Viewing;
    std::unique_ptr<TRelinkCommands> Relinks;
    std::unique_ptr<TPageCommands> Pages;
    TMissingPicturesDialog *MissingDialog = nullptr; // made when first shown
    std::unique_ptr<TArrangeCommands> Arrange;
    std::unique_ptr<TClipboardCommands> Clipboard;
    QMenu *EditMenu = nullptr;     // "&Bearbeiten"
    QMenu *ArrangeMenu = nullptr;  // "An&ordnen", also in the context menus
    QMenu *SelectionPopup = nullptr; // the context menu of several selected boxes
    std::array<QAction *, 6> AlignItems{}; // by TAlignEdge
    QAction *DistributeHItem = nullptr, *DistributeVItem = nullptr, *SameWidthItem = nullptr,
            *SameHeightItem = nullptr, *ToFrontItem = nullptr, *ToBackItem = nullptr,
            *DeleteSelectionItem = nullptr;
    QAction *CutItem = nullptr, *CopyItem = nullptr, *PasteItem = nullptr, *DuplicateItem = nullptr;
    std::unique_ptr<TMoveCommands> Moves;
    // Selecting and moving several boxes: the menu items, the view's signals.
    void CreateSelection();
    QBoxLayout *MainLayout = nullptr;
    bool FActivated = false;
    bool FDestroyed = false;
    bool FMovePending = false;
    QString FMoveText;
    QStringList FChangedWhileMoving; // pictures changed on disk during the move
    TSheetSnapshot FMoveBefore;
    std::vector<int> FMoveBoxes; // the boxes picked up, when only they move
    std::vector<TFPoint> FMoveFrom;

    // commands
public:
    // Opens a finished job in the desktop's viewer; tests put their own here.
    std::function<void(const QString &FileName)> OpenViewer;

    // Filter list "Desc|mask;mask|Desc|mask" in the form of Qt's file dialogs.
    static QString QtFileFilter(const QString &EpsFilter);
    // File name the EPS dialog proposes for the last chosen file FName, or empty.
    static QString EpsNameProposal(const QString &EpsFilter, const QString &FName);

private:
    void RepaintSheet();
    // A picture box turned by quarter turns about its centre, one undo step.
    void TurnPicture(int Index, int QuarterTurns);
    TFPoint MoveStartPoint() const;
    void StartBoxMove(std::unique_ptr<TEPSBox> Box, const QString &Key, const QString &UndoText);
    QString AskFileName(bool Save, const QString &Title, const QString &Dir, const QString &Name,
                        const QString &Filter, const QString &DefExt);
    void CancelPendingMove();
    bool AskSaveFirst();
    // The window's one save path and one load path (with the message of a file
    // that is none), then what the window shows of the sheet.
    bool SaveFile(const QString &FileName);
    bool LoadFile(const QString &FileName);
    // A sheet read (or why it is none) taken over, and shown.
    bool ShowLoaded(TSheetRead Read);
    void ShowSheetName(const QString &FileName);
    // The title with the sheet's name (or "neu") and the mark of unsaved changes.
    void ShowTitle(const QString &Shown);
    // As loading through the dialog: the file is checked, then the save question.
    bool OpenSheet(const QString &FileName);
    // Probes each file (with its message where it fails) and returns the boxes of those
    // that are PostScript; the last good one becomes the file the EPS dialog offers.
    std::vector<std::unique_ptr<TEPSBox>> ProbeEpsFiles(const QStringList &Files);
    // Puts the boxes on the sheet at the given places, as one undo step.
    void PlaceNewBoxes(std::vector<std::unique_ptr<TEPSBox>> NewBoxes, const std::vector<TFPoint> &Places);
    // The job to the printer that the port PrtNr stands for; false when it did not get there.
    bool PrintToPort(const QString &PortName);
    // The file job as PostScript or PDF; false when the file is not whole.
    bool PrintToFile(const QString &Target, bool Pdf);
    // The PDF made in the background; the status bar and the viewer follow its end.
    void StartPdf(const QString &Target, bool View);
    // Opens Target in the desktop's viewer, or says that no program shows it.
    void ShowInViewer(const QString &Target);
    // The list of the sheet's missing pictures: after loading only when some are
    // missing (Always false), from the menu always. Open, it follows the sheet.
    void ShowMissingPictures(bool Always);
    // A picture changed on disk: its boxes take its new size (after a move under way).
    void PictureFileChanged(const QString &File);
    void RelinkDone(const QString &Message);
};
