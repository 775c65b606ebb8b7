#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QAbstractProxyModel>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <array>
#include <functional>

class THistoryCombo;

// Shows one folder as the single top node of the tree, with everything below it.
class TFolderRootProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetRootPath(const QString &Path);
    QString RootPath() const { return FRoot; }

protected:
    bool filterAcceptsRow(int Row, const QModelIndex &Parent) const override;

private:
    QString FRoot = QStringLiteral("/");
};

// Result of deleting a folder, with the message the user is shown.
struct TDeleteOutcome
{
    bool Ok = false;
    QString Message;
};

// Picks a directory from a folder tree, with an optional file list beside it,
// a history of chosen directories and commands to create and delete folders.
class TShellDirDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TShellDirDialog(QWidget *parent = nullptr);
    ~TShellDirDialog() override;

    // True on OK; Dir then holds the chosen directory with a trailing delimiter.
    bool Execute(const QString &ATitle, bool Hidden, bool FileView, bool ZipAsFiles, const QString &HomeDir,
                 QString &Dir);
    // Everything Execute does before the modal loop.
    void Prepare(const QString &ATitle, bool Hidden, bool FileView, bool ZipAsFiles, const QString &HomeDir,
                 const QString &Dir);

    void LoadFromIni(const QString &IniName, const QString &Section);

    // The tree's current folder, and moving it there (false when it is not in the tree).
    QString TreePath() const;
    bool SetTreePath(const QString &Path);
    QString RootPath() const;
    void SetRoot(const QString &Path);
    void GoToDir(const QString &D);
    void ShowFileView(bool On);
    QStringList History() const;

    // Commands of the buttons and the context menu.
    void spbDesktopClick();
    void spbMyFilesClick();
    void spbComputerClick();
    void spbUpClick();
    void spbHomeClick();
    void spbNewClick();
    void itmDeleteClick();
    void itmUpdateClick();
    void btbOKClick();

    // Creates Name (which may hold further delimiters) below the tree's folder;
    // empty on success, else the message for the user.
    QString CreateSubDir(const QString &Name);
    // Deletes P for good (Choice 0) or moves it to the trash (Choice 1).
    TDeleteOutcome DeleteDir(const QString &P, int Choice);

    QFrame *panRoot;
    QToolButton *spbDesktop, *spbMyFiles, *spbComputer;
    QTreeView *ShellTreeView;
    QWidget *PanelLeft;
    QWidget *Panel1;
    QLabel *Label1;
    QCheckBox *cbxFiles;
    QToolButton *spbHome, *spbUp, *spbNew;
    THistoryCombo *cbxSelectedDir;
    QPushButton *btbOK, *btbCancel;
    QSplitter *Splitter;
    QWidget *PanelRight;
    QTreeView *ShellListView;
    QMenu *PopupMenu;
    QAction *itmCreate, *itmDelete, *itmUpdate;

    QString FDefaultDir;
    QString FIniName;
    QString FIniSection;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void resizeEvent(QResizeEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void FormResize();
    void FormShow();
    void ShellTreeViewChange();
    void TreeCurrentChanged(const QModelIndex &Current);
    QModelIndex CurrentProxyIndex() const;
    void cbxSelectedDirChange();
    void AddDirHistory(const QString &D);
    void RemoveDirHistory(const QString &D);
    void ScrollToSelection();
    void KeepSelectionInView();
    void RefreshSelected();
    void UpdateOK();

    QFileSystemModel *FTreeModel;
    TFolderRootProxy *FTreeProxy;
    QFileSystemModel *FListModel;
    QAbstractProxyModel *FListHeaders;
    QString FCurrentPath;
    int FLeftWidth = 408;
    int FRightWidth = 390;
    bool FKeepInView = false;
    bool FScrollPending = false;
};

// Widths in pixels of the file list's name, size, type and date columns for a
// list Width pixels wide, in a font whose letter X is XWidth wide: together they
// never need more than Width.
std::array<int, 4> FileListColumnWidths(int Width, int XWidth);

// Path with a trailing delimiter; empty stays empty.
QString WithTrailingDelimiter(const QString &Path);

// Deletes Base/SubDir (Base when SubDir is empty) with everything in it. Base itself
// goes only with DeleteBase. A folder keeps standing when one of its files could not
// be deleted. RemoveFile does the deleting of one file (the file system by default).
void DeleteDirTree(const QString &Base, const QString &SubDir, bool DeleteBase, int &Errors, int &Files,
                   int &Dirs);
void DeleteDirTree(const QString &Base, const QString &SubDir, bool DeleteBase, int &Errors, int &Files,
                   int &Dirs, const std::function<bool(const QString &)> &RemoveFile);
