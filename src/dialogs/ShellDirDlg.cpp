/*
 * Lets the user pick a folder from a tree, from a history list or by typing, with an optional list
 * of the files in it, and can create and delete folders on the way. Prepare sets filters and start
 * folder, Execute runs the dialog and returns the text of the combo box. FCurrentPath holds the
 * chosen folder as a string; tree changes flow from TreeCurrentChanged to ShellTreeViewChange,
 * which updates the combo box, the OK button and the file list. SetRoot narrows the tree through
 * TFolderRootProxy, and SetTreePath moves within it. LoadFromIni names the ini section to which
 * the destructor writes the history and the window's geometry.
 */
#include "dialogs/ShellDirDlg.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/DialogUtils.h"
#include "controls/HListBox.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include "dialogs/SelectDlg.h"

namespace {

// The file list's column titles in the program's language, not in Qt's.
class TFileListHeaders : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        // The texts are only marked for translation here; tr() looks them up at each call, so the
        // static table does not tie them to one language.
        static const char *const titles[4] = {QT_TRANSLATE_NOOP("TShellDirDialog", "Name"),
                                              QT_TRANSLATE_NOOP("TShellDirDialog", "Größe"),
                                              QT_TRANSLATE_NOOP("TShellDirDialog", "Typ"),
                                              QT_TRANSLATE_NOOP("TShellDirDialog", "Geändert am")};
        if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 && Section < 4)
            return TShellDirDialog::tr(titles[Section]);
        // Other roles, such as alignment, and the row headers still come from the source model.
        return QIdentityProxyModel::headerData(Section, Orientation, Role);
    }
};

const QChar Delim = QLatin1Char('/');
const QString ComputerRoot = QStringLiteral("/");

// The root has no parent and gives an empty string, which SetRoot relies on. "/home/user" gives
// "/home", and "/home" gives "/", because a delimiter at position 0 must not be cut away.
QString ParentPath(const QString &Path)
{
    if (Path == ComputerRoot)
        return QString();
    const int cut = Path.lastIndexOf(Delim);
    return cut <= 0 ? ComputerRoot : Path.left(cut);
}

// Makes the path absolute against the working directory and resolves "." and ".." by text alone,
// so "/home/user/../x/" becomes "/home/x". The result has no trailing delimiter except for the
// root itself, the form that ParentPath and the filter's comparisons need.
QString CleanDir(const QString &Path)
{
    return QDir::cleanPath(QDir(Path).absolutePath());
}

bool IsExistingDir(const QString &Path) { return !Path.isEmpty() && QFileInfo(Path).isDir(); }

// Accepts both spellings of a network path, two backslashes or two slashes. It has to see the path
// as given, because cleaning may fold the leading slashes.
bool IsNetworkPath(const QString &Path)
{
    return Path.startsWith(QStringLiteral("\\\\")) || Path.startsWith(QStringLiteral("//"));
}

QToolButton *BigButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setText(text);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The form's height, or what a larger font needs for the glyph and two lines.
    b->setFixedHeight(std::max(71, b->sizeHint().height()));
    return b;
}

QToolButton *SmallButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFixedSize(23, 23);
    b->setToolTip(hint);
    return b;
}

bool RemoveOneFile(const QString &Path)
{
    // A read-only file is deleted all the same.
    QFile::setPermissions(Path, QFile::permissions(Path) | QFile::WriteOwner);
    return QFile::remove(Path);
}

// Returns false when something inside Dir stayed.
bool DeleteTree(const QString &Base, const QString &SubDir, bool DeleteBase, int &Errors, int &Files, int &Dirs,
                const std::function<bool(const QString &)> &RemoveFile)
{
    const QString Dir = SubDir.isEmpty() ? Base : WithTrailingDelimiter(Base) + SubDir;
    const QFileInfo DirInfo(Dir);
    if (DirInfo.isSymLink()) {
        // A link stands for its folder: the link goes, what it points to stays.
        if (!(DeleteBase || !SubDir.isEmpty()))
            return true;
        if (RemoveFile(Dir)) {
            ++Dirs;
            return true;
        }
        ++Errors;
        return false;
    }
    // A folder that does not exist counts as already deleted, with no error and no change to the
    // counters.
    if (!DirInfo.isDir())
        return true;
    // Without write permission on the folder nothing inside could go.
    QFile::setPermissions(Dir, QFile::permissions(Dir) | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Both loops work on this one listing, taken before anything is deleted. Hidden and system
    // entries have to be in it, or the rmdir at the end would fail on a folder that only looks
    // empty.
    const QFileInfoList entries = QDir(Dir).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    bool subDirsGone = true;
    for (const QFileInfo &e : entries) {
        // A link to a folder also reports isDir(), so it is skipped here to keep the recursion
        // from descending into its target.
        if (!IsRealDirEntry(e.fileName()) || e.isSymLink() || !e.isDir())
            continue;
        const QString sub = SubDir.isEmpty() ? e.fileName() : WithTrailingDelimiter(SubDir) + e.fileName();
        if (!DeleteTree(Base, sub, DeleteBase, Errors, Files, Dirs, RemoveFile))
            subDirsGone = false;
    }
    bool filesGone = true;
    for (const QFileInfo &e : entries) {
        // The exact opposite of the test above: files and links of either kind. A link inside the
        // tree is therefore counted in Files, not in Dirs.
        if (!IsRealDirEntry(e.fileName()) || (e.isDir() && !e.isSymLink()))
            continue;
        if (RemoveFile(e.filePath())) {
            ++Files;
        } else {
            ++Errors;
            filesGone = false;
        }
    }
    // Gives up before rmdir when something stayed, since that call could only fail and count the
    // same trouble again. One undeletable file three levels down thus gives Errors = 1, not one
    // more for each folder above it.
    if (!filesGone || !subDirsGone)
        return false;
    if (DeleteBase || !SubDir.isEmpty()) {
        if (QDir().rmdir(Dir)) {
            ++Dirs;
        } else {
            ++Errors;
            return false;
        }
    }
    return true;
}

} // namespace

// An empty path stays empty; adding the delimiter would turn it into the root "/".
QString WithTrailingDelimiter(const QString &Path)
{
    if (Path.isEmpty() || Path.endsWith(Delim))
        return Path;
    return Path + Delim;
}

// Variant with the caller's own way of removing files and links; folders are still removed with
// rmdir. The counters must be set before the call, because the deletion only adds to them.
void DeleteDirTree(const QString &Base, const QString &SubDir, bool DeleteBase, int &Errors, int &Files,
                   int &Dirs, const std::function<bool(const QString &)> &RemoveFile)
{
    DeleteTree(Base, SubDir, DeleteBase, Errors, Files, Dirs, RemoveFile);
}

void DeleteDirTree(const QString &Base, const QString &SubDir, bool DeleteBase, int &Errors, int &Files,
                   int &Dirs)
{
    DeleteTree(Base, SubDir, DeleteBase, Errors, Files, Dirs, RemoveOneFile);
}

// ---- TFolderRootProxy ----

void TFolderRootProxy::SetRootPath(const QString &Path)
{
    FRoot = Path.isEmpty() ? ComputerRoot : Path;
    invalidateFilter();
}

bool TFolderRootProxy::filterAcceptsRow(int Row, const QModelIndex &Parent) const
{
    if (FRoot == ComputerRoot)
        return true;
    // The cast holds because the constructor gives this proxy a QFileSystemModel as its source;
    // another kind of source model would break it.
    const auto *model = static_cast<const QFileSystemModel *>(sourceModel());
    const QString p = model->filePath(model->index(Row, 0, Parent));
    // The root, the folders above it (the way down to it) and all below it.
    return p == FRoot || FRoot.startsWith(WithTrailingDelimiter(p)) || p.startsWith(FRoot + Delim);
}

// ---- TShellDirDialog ----

TShellDirDialog::TShellDirDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Verzeichnis auswählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    FTreeModel = new QFileSystemModel(this);
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FTreeModel->setRootPath(ComputerRoot);
    FTreeProxy = new TFolderRootProxy(this);
    FTreeProxy->setSourceModel(FTreeModel);
    FListModel = new QFileSystemModel(this);
    FListModel->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // QFileSystemModel is read-only by default; files could not be renamed in the list without
    // this.
    FListModel->setReadOnly(false);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setChildrenCollapsible(false);
    PanelLeft = new QWidget(Splitter);
    PanelRight = new QWidget(Splitter);
    Splitter->addWidget(PanelLeft);
    Splitter->addWidget(PanelRight);

    panRoot = new QFrame(PanelLeft);
    panRoot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panRoot->setFixedWidth(96);
    panRoot->setAutoFillBackground(true);
    panRoot->setBackgroundRole(QPalette::Base);
    spbDesktop = BigButton(panRoot, QStyle::SP_DesktopIcon, tr("Desktop"));
    spbMyFiles = BigButton(panRoot, QStyle::SP_DirHomeIcon, tr("Eigene\nDokumente"));
    spbComputer = BigButton(panRoot, QStyle::SP_ComputerIcon, tr("Computer"));
    // The form's width, or what the widest caption needs in a larger font.
    int rootWidth = 96;
    for (QToolButton *b : {spbDesktop, spbMyFiles, spbComputer})
        rootWidth = std::max(rootWidth, b->sizeHint().width() + 4 + 2 * panRoot->frameWidth());
    panRoot->setFixedWidth(rootWidth);
    auto *rootLayout = new QVBoxLayout(panRoot);
    rootLayout->setContentsMargins(2, 2, 2, 2);
    rootLayout->setSpacing(4);
    for (QToolButton *b : {spbDesktop, spbMyFiles, spbComputer})
        rootLayout->addWidget(b);
    rootLayout->addStretch();

    ShellTreeView = new QTreeView(PanelLeft);
    ShellTreeView->setModel(FTreeProxy);
    // Only the name column stays; size, type and date would take up the narrow tree.
    for (int c = 1; c < FTreeModel->columnCount(); ++c)
        ShellTreeView->hideColumn(c);
    ShellTreeView->setHeaderHidden(true);
    ShellTreeView->setIndentation(19);
    ShellTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    ShellTreeView->setSortingEnabled(true);
    ShellTreeView->sortByColumn(0, Qt::AscendingOrder);

    Panel1 = new QWidget(PanelLeft);
    Label1 = new QLabel(tr("Verzeichnis:"), Panel1);
    cbxFiles = new QCheckBox(tr("Dateien anzeigen"), Panel1);
    spbHome = SmallButton(Panel1, QStyle::SP_DirHomeIcon, tr("Standardverzeichnis"));
    spbUp = SmallButton(Panel1, QStyle::SP_FileDialogToParent, tr("Eine Ebene nach oben"));
    spbNew = SmallButton(Panel1, QStyle::SP_FileDialogNewFolder, tr("Neues Verzeichnis erstellen"));
    cbxSelectedDir = new THistoryCombo(Panel1);
    cbxSelectedDir->SetAutoUpdate(false);
    cbxSelectedDir->SetMaxItems(100);
    cbxSelectedDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cbxSelectedDir->setMinimumContentsLength(20);
    Label1->setBuddy(cbxSelectedDir);
    btbOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), Panel1);
    btbOK->setMinimumSize(71, 31);
    btbCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Abbrechen"), Panel1);
    btbCancel->setMinimumSize(101, 31);
    for (QPushButton *b : {btbOK, btbCancel})
        b->setAutoDefault(false);

    auto *p1 = new QGridLayout(Panel1);
    p1->setContentsMargins(5, 4, 5, 5);
    auto *firstRow = new QHBoxLayout;
    firstRow->addWidget(Label1);
    firstRow->addSpacing(12);
    firstRow->addWidget(cbxFiles, 1);
    firstRow->addWidget(spbHome);
    firstRow->addWidget(spbUp);
    firstRow->addWidget(spbNew);
    p1->addLayout(firstRow, 0, 0);
    p1->addWidget(cbxSelectedDir, 1, 0);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(btbOK);
    okRow->addWidget(btbCancel);
    p1->addLayout(okRow, 2, 0);

    auto *treeRow = new QHBoxLayout;
    treeRow->setContentsMargins(0, 0, 0, 0);
    treeRow->setSpacing(0);
    treeRow->addWidget(panRoot);
    treeRow->addWidget(ShellTreeView, 1);
    auto *left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addLayout(treeRow, 1);
    left->addWidget(Panel1);

    ShellListView = new QTreeView(PanelRight);
    FListHeaders = new TFileListHeaders(this);
    FListHeaders->setSourceModel(FListModel);
    ShellListView->setModel(FListHeaders);
    ShellListView->setRootIsDecorated(false);
    ShellListView->setItemsExpandable(false);
    ShellListView->setSortingEnabled(true);
    ShellListView->sortByColumn(0, Qt::AscendingOrder);
    ShellListView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    auto *right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(ShellListView);

    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Splitter);

    PopupMenu = new QMenu(this);
    itmCreate = PopupMenu->addAction(tr("Verzeichnis erstellen"));
    itmDelete = PopupMenu->addAction(tr("Verzeichnis löschen"));
    PopupMenu->addSeparator();
    itmUpdate = PopupMenu->addAction(tr("Aktualisieren"));
    PopupMenu->addAction(tr("Abbrechen"));

    connect(spbDesktop, &QToolButton::clicked, this, &TShellDirDialog::spbDesktopClick);
    connect(spbMyFiles, &QToolButton::clicked, this, &TShellDirDialog::spbMyFilesClick);
    connect(spbComputer, &QToolButton::clicked, this, &TShellDirDialog::spbComputerClick);
    connect(spbHome, &QToolButton::clicked, this, &TShellDirDialog::spbHomeClick);
    connect(spbUp, &QToolButton::clicked, this, &TShellDirDialog::spbUpClick);
    connect(spbNew, &QToolButton::clicked, this, &TShellDirDialog::spbNewClick);
    connect(btbOK, &QPushButton::clicked, this, &TShellDirDialog::btbOKClick);
    connect(btbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Before the window is shown, as when LoadFromIni sets the check mark, nothing happens here;
    // Prepare then calls ShowFileView with the state of the box.
    connect(cbxFiles, &QCheckBox::toggled, this, [this](bool on) {
        if (isVisible())
            ShowFileView(on);
    });
    // Has to come after setModel, which gives the view a new selection model and would leave this
    // connection on the old one.
    connect(ShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &Current) { TreeCurrentChanged(Current); });
    connect(cbxSelectedDir, &QComboBox::editTextChanged, this, &TShellDirDialog::cbxSelectedDirChange);
    // Picking a history entry moves the tree at once, while typing only goes through
    // editTextChanged and updates the OK button.
    connect(cbxSelectedDir, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { GoToDir(cbxSelectedDir->itemText(index)); });
    connect(itmCreate, &QAction::triggered, this, &TShellDirDialog::spbNewClick);
    connect(itmDelete, &QAction::triggered, this, &TShellDirDialog::itmDeleteClick);
    connect(itmUpdate, &QAction::triggered, this, &TShellDirDialog::itmUpdateClick);
    connect(ShellTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right click selects the folder under the pointer first.
        const QModelIndex at = ShellTreeView->indexAt(pos);
        if (at.isValid())
            ShellTreeView->setCurrentIndex(at);
        RefreshSelected();
        PopupMenu->exec(ShellTreeView->viewport()->mapToGlobal(pos));
    });
    // Moving the splitter changes the list's width without resizing the dialog, so the columns are
    // fitted again here.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { FormResize(); });
    connect(FTreeProxy, &QAbstractItemModel::rowsInserted, this, &TShellDirDialog::KeepSelectionInView);
    connect(FTreeProxy, &QAbstractItemModel::layoutChanged, this, &TShellDirDialog::KeepSelectionInView);
    connect(FTreeModel, &QFileSystemModel::directoryLoaded, this, &TShellDirDialog::KeepSelectionInView);
    // actionTriggered comes from the user's handling of a scroll bar, not from scrollTo in the
    // code, so the dialog's own scrolling does not switch FKeepInView off.
    for (QScrollBar *bar : {ShellTreeView->verticalScrollBar(), ShellTreeView->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { FKeepInView = false; });

    // Keys are seen by the form first, from whatever control has the focus.
    installEventFilter(this);
    // The loop reaches only controls that exist by now, so it has to stay after the creation of
    // all panels and buttons.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // The form's sizes, or what a larger font needs: the file list gets room for
    // its four columns, the tree panel for its row of controls.
    FLeftWidth = std::max(408, PanelLeft->minimumSizeHint().width());
    // 65 widths of the letter X are just above the 64 units from which FileListColumnWidths gives
    // the columns their full widths.
    FRightWidth = std::max(390, 65 * fontMetrics().horizontalAdvance(QLatin1Char('X')));
    resize(FLeftWidth + Splitter->handleWidth() + FRightWidth, std::max(406, minimumSizeHint().height()));
    Splitter->setSizes({FLeftWidth, FRightWidth});
    if (const QScreen *scr = QGuiApplication::primaryScreen()) {
        const QRect a = scr->availableGeometry();
        move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
    }
}

// Nothing is saved unless LoadFromIni was called with both a file and a section name.
TShellDirDialog::~TShellDirDialog()
{
    if (FIniName.isEmpty() || FIniSection.isEmpty())
        return;
    TIniFile ini(FIniName);
    // Clears the old entries first, or a history that became shorter would leave earlier HistoryN
    // keys behind it.
    ini.EraseSection(FIniSection);
    const QStringList hist = History();
    for (int i = 0; i < hist.size(); ++i)
        ini.WriteString(FIniSection, QStringLiteral("History%1").arg(i), hist[i]);
    ini.WriteInteger(FIniSection, QStringLiteral("Top"), y());
    ini.WriteInteger(FIniSection, QStringLiteral("Left"), x());
    ini.WriteInteger(FIniSection, QStringLiteral("Height"), height());
    ini.WriteInteger(FIniSection, QStringLiteral("DirWidth"), PanelLeft->width());
    ini.WriteInteger(FIniSection, QStringLiteral("FileWidth"), PanelRight->isVisible() ? PanelRight->width()
                                                                                     : FRightWidth);
    ini.WriteString(FIniSection, QStringLiteral("Fileview"), cbxFiles->isChecked() ? QStringLiteral("1")
                                                                                 : QStringLiteral("0"));
    ini.UpdateFile();
}

// The names are kept even when the file does not exist yet, so that the destructor can write it at
// the end. Call this before Prepare, which reads the state of cbxFiles set here.
void TShellDirDialog::LoadFromIni(const QString &IniName, const QString &Section)
{
    FIniName = IniName;
    FIniSection = Section;
    cbxSelectedDir->AssignList({});
    if (Section.isEmpty() || !QFileInfo::exists(IniName))
        return;
    const TIniFile ini(IniName);
    QStringList hist;
    for (int i = 0; i < 15; ++i) {
        const QString v = ini.ReadString(Section, QStringLiteral("History%1").arg(i), QString());
        // Missing or empty entries are skipped, so a gap in the numbering does not end the
        // history.
        if (!v.isEmpty())
            hist << v;
    }
    cbxSelectedDir->AssignList(hist);
    const int top = ini.ReadInteger(Section, QStringLiteral("Top"), 0);
    const int left = ini.ReadInteger(Section, QStringLiteral("Left"), x());
    const int h = ini.ReadInteger(Section, QStringLiteral("Height"), height());
    const int dirW = ini.ReadInteger(Section, QStringLiteral("DirWidth"), PanelLeft->width());
    FRightWidth = ini.ReadInteger(Section, QStringLiteral("FileWidth"), FRightWidth);
    cbxFiles->setChecked(ini.ReadBool(Section, QStringLiteral("Fileview"), false));
    resize(dirW + Splitter->handleWidth() + FRightWidth, h);
    Splitter->setSizes({dirW, FRightWidth});
    // 0 stands for a position that was not stored, and the window is centred on the primary
    // screen; Left counts only when Top is not 0.
    if (top == 0) {
        if (const QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect a = scr->availableGeometry();
            move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
        }
    } else {
        move(left, top);
    }
}


QStringList TShellDirDialog::History() const { return cbxSelectedDir->HistoryList()->Strings(); }

QString TShellDirDialog::RootPath() const { return FTreeProxy->RootPath(); }

// Shows the tree from Path downwards; an empty path means the whole computer, and a path that is
// no folder changes nothing.
void TShellDirDialog::SetRoot(const QString &Path)
{
    // A root that is no folder would leave an empty tree.
    if (!Path.isEmpty() && !IsExistingDir(Path))
        return;
    // Saved first, because changing the filter and the root index can move the view's current row
    // and with it FCurrentPath.
    const QString keep = TreePath();
    const QString root = Path.isEmpty() ? ComputerRoot : CleanDir(Path);
    FTreeProxy->SetRootPath(root);
    const QString parent = ParentPath(root);
    // The view hangs on the parent of the root so that the root itself shows as the top row. For
    // "/home/user" that is "/home", whose other children the proxy hides; for "/" it is the
    // invalid index, the model's own top.
    ShellTreeView->setRootIndex(parent.isEmpty() ? QModelIndex()
                                                 : FTreeProxy->mapFromSource(FTreeModel->index(parent)));
    // Stay on the folder when it is still in the tree, else go to the root.
    if (keep.isEmpty() || !SetTreePath(keep))
        SetTreePath(root);
}

QString TShellDirDialog::TreePath() const { return FCurrentPath; }

// Looks the index up afresh from the path, as a stored index would not outlast a reload of the
// model. The result is invalid when no folder is chosen or the proxy filters it out.
QModelIndex TShellDirDialog::CurrentProxyIndex() const
{
    if (FCurrentPath.isEmpty())
        return QModelIndex();
    return FTreeProxy->mapFromSource(FTreeModel->index(FCurrentPath));
}

void TShellDirDialog::TreeCurrentChanged(const QModelIndex &Current)
{
    // The model reloads folders behind the view's back; the chosen path stays.
    if (Current.isValid())
        FCurrentPath = FTreeModel->filePath(FTreeProxy->mapToSource(Current));
    ShellTreeViewChange();
}

// Selects, opens and scrolls to a folder. Returns false, leaving the selection as it was, when the
// path is empty, unknown to the model or outside the current root; SetRoot uses that to fall back
// to the root.
bool TShellDirDialog::SetTreePath(const QString &Path)
{
    if (Path.isEmpty())
        return false;
    const QModelIndex src = FTreeModel->index(CleanDir(Path));
    if (!src.isValid())
        return false;
    const QModelIndex px = FTreeProxy->mapFromSource(src);
    if (!px.isValid())
        return false;
    // Set directly, because setCurrentIndex sends no currentChanged when the row is already
    // current.
    FCurrentPath = FTreeModel->filePath(src);
    ShellTreeView->setCurrentIndex(px);
    ShellTreeView->expand(px);
    ShellTreeView->scrollTo(px);
    // Follows the folder again while the model is still loading, even if the user had scrolled the
    // tree before.
    FKeepInView = true;
    return true;
}

void TShellDirDialog::KeepSelectionInView()
{
    // The tree's folders arrive one by one after the path was set; each batch may
    // push the chosen folder out of view, until the user scrolls the tree.
    if (!FKeepInView || FScrollPending)
        return;
    // Many signals in a row lead to one queued scroll. It runs after the model has finished its
    // change, and it checks FKeepInView again because the user may have scrolled in the meantime.
    FScrollPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FScrollPending = false;
            if (FKeepInView)
                ScrollToSelection();
        },
        Qt::QueuedConnection);
}

// Tries the given folder, the default folder when D is empty, then the personal folder and at last
// the working directory.
void TShellDirDialog::GoToDir(const QString &D)
{
    QString dir = D.isEmpty() ? FDefaultDir : D;
    if (!IsExistingDir(dir)) {
        dir = GetKnownFolder(csidlPersonal);
        if (dir.isEmpty())
            dir = QDir::currentPath();
    }
    // The tree is opened to the whole computer first, or a narrower root could filter the target
    // out and SetTreePath would fail.
    SetRoot(ComputerRoot);
    SetTreePath(dir);
}

void TShellDirDialog::Prepare(const QString &ATitle, bool Hidden, bool FileView, bool ZipAsFiles,
                              const QString &HomeDir, const QString &Dir)
{
    // Archives are files here; no archive is ever browsed as a folder.
    Q_UNUSED(ZipAsFiles);
    setWindowTitle(ATitle);
    FDefaultDir = HomeDir;
    // Hidden and system entries are switched together for both models, so tree and file list
    // follow the same rule.
    const QDir::Filters hidden = Hidden ? QDir::Hidden | QDir::System : QDir::Filters();
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | hidden);
    FListModel->setFilter(QDir::Files | QDir::NoDotAndDotDot | hidden);

    // The dialog browses no network neighbourhood.
    if (IsNetworkPath(Dir)) {
        ErrorDialog(tr("Das Durchsuchen der Netzwerkumgebung wird von diesem System nicht unterstützt!"));
        GoToDir(HomeDir);
    } else {
        GoToDir(Dir);
    }
    // The edit text is set by hand because ShellTreeViewChange does nothing while the window is
    // not visible.
    cbxSelectedDir->setEditText(TreePath());
    cbxFiles->setVisible(FileView);
    ShowFileView(FileView && cbxFiles->isChecked());
}

// Dir is both the start folder and the result; on cancel it stays unchanged. The result is the
// combo box's text, which may be typed and differ from the tree, with a trailing delimiter:
// "/home/user" comes back as "/home/user/".
bool TShellDirDialog::Execute(const QString &ATitle, bool Hidden, bool FileView, bool ZipAsFiles,
                              const QString &HomeDir, QString &Dir)
{
    Prepare(ATitle, Hidden, FileView, ZipAsFiles, HomeDir, Dir);
    if (exec() != QDialog::Accepted)
        return false;
    Dir = WithTrailingDelimiter(cbxSelectedDir->currentText());
    return true;
}

// Shows or hides the file panel and changes the window's width by that much, so the tree panel
// keeps its width. With panels of 408 and 390 the window is 798 wide plus the splitter handle, or
// 408 without the list.
void TShellDirDialog::ShowFileView(bool On)
{
    const int handle = Splitter->handleWidth();
    // The panels' sizes are only real once the window has been laid out.
    if (isVisible()) {
        FLeftWidth = PanelLeft->width();
        // A hidden panel is not measured, so FRightWidth keeps the width for the next time it is
        // shown.
        if (!PanelRight->isHidden())
            FRightWidth = PanelRight->width();
    }
    if (On) {
        PanelRight->show();
        resize(FLeftWidth + handle + FRightWidth, height());
        Splitter->setSizes({FLeftWidth, FRightWidth});
        // A typed folder is taken over into the tree first; the edit text is reset to TreePath
        // below and would lose it.
        if (IsExistingDir(cbxSelectedDir->currentText()))
            SetTreePath(cbxSelectedDir->currentText());
        // setRootPath makes the model read the folder and returns its index, which has to be
        // mapped because the view sits on the header proxy.
        ShellListView->setRootIndex(FListHeaders->mapFromSource(FListModel->setRootPath(TreePath())));
        FormResize();
    } else {
        PanelRight->hide();
        resize(FLeftWidth, height());
    }
    cbxSelectedDir->setEditText(TreePath());
    UpdateOK();
}

void TShellDirDialog::UpdateOK() { btbOK->setEnabled(IsExistingDir(cbxSelectedDir->currentText())); }

void TShellDirDialog::ShellTreeViewChange()
{
    // Moves made before the window is shown must not overwrite the edit text; Prepare sets it, and
    // FormShow carries it over.
    if (!isVisible())
        return;
    const QString path = TreePath();
    const QFileInfo info(path);
    QString shown = path;
    QString target;
    // For a link the combo box shows the target that was read, while the tree and the file list
    // stay on the link's own path.
    if (info.isSymLink() && ReadShellLink(path, target))
        shown = target;
    cbxSelectedDir->setEditText(shown);
    // Comes after setEditText, whose signal runs UpdateOK on the shown text; the folder in the
    // tree has the last word here.
    btbOK->setEnabled(info.isDir());
    if (!PanelRight->isHidden())
        ShellListView->setRootIndex(FListHeaders->mapFromSource(FListModel->setRootPath(path)));
}

void TShellDirDialog::cbxSelectedDirChange() { UpdateOK(); }

void TShellDirDialog::AddDirHistory(const QString &D)
{
    if (D.isEmpty())
        return;
    QStringList hist = History();
    // A folder that differs only in upper and lower case counts as already present, and the list
    // keeps its order.
    for (const QString &h : hist)
        if (h.compare(D, Qt::CaseInsensitive) == 0)
            return;
    hist << D;
    // The text is put back after the list is replaced, so that btbOKClick does not change what
    // Execute reads afterwards.
    const QString text = cbxSelectedDir->currentText();
    cbxSelectedDir->AssignList(hist);
    cbxSelectedDir->setEditText(text);
}

void TShellDirDialog::RemoveDirHistory(const QString &D)
{
    cbxSelectedDir->DeleteItem(D);
    // Puts the first remaining entry into the edit field. setCurrentIndex does not send activated,
    // so the tree does not move.
    if (cbxSelectedDir->count() > 0)
        cbxSelectedDir->setCurrentIndex(0);
}

void TShellDirDialog::btbOKClick()
{
    AddDirHistory(cbxSelectedDir->currentText());
    accept();
}

void TShellDirDialog::ScrollToSelection()
{
    const QModelIndex cur = CurrentProxyIndex();
    if (cur.isValid())
        ShellTreeView->scrollTo(cur);
}

void TShellDirDialog::RefreshSelected()
{
    const QString path = TreePath();
    if (path.isEmpty())
        return;
    // Reading the folder anew: the model forgets and reloads it.
    const QModelIndex src = FTreeModel->index(path);
    if (FTreeModel->canFetchMore(src))
        FTreeModel->fetchMore(src);
    if (!PanelRight->isHidden()) {
        // QFileSystemModel ignores a root path it already has, so the root is emptied first to
        // make the second call take effect.
        FListModel->setRootPath(QString());
        ShellListView->setRootIndex(FListHeaders->mapFromSource(FListModel->setRootPath(path)));
    }
}

// SetRoot takes an empty path as the whole computer, so FormShow disables this button and the next
// when their folder is unknown.
void TShellDirDialog::spbDesktopClick() { SetRoot(GetKnownFolder(csidlDesktop)); }
void TShellDirDialog::spbMyFilesClick() { SetRoot(GetKnownFolder(csidlPersonal)); }
void TShellDirDialog::spbComputerClick() { SetRoot(ComputerRoot); }

void TShellDirDialog::spbUpClick()
{
    const QModelIndex cur = CurrentProxyIndex();
    const QModelIndex top = ShellTreeView->rootIndex();
    if (!cur.isValid() || cur.parent() == top) {
        // At the top row, Up widens the tree to the whole computer; SetRoot keeps the chosen
        // folder selected if it can.
        SetRoot(ComputerRoot);
    } else if (cur.parent().parent() != top) {
        SetTreePath(ParentPath(TreePath()));
    }
    ScrollToSelection();
    ShellTreeView->setFocus();
}

void TShellDirDialog::spbHomeClick()
{
    // Serves as the test whether the folder can be entered, and on success also changes the
    // working directory of the whole process.
    if (QDir::setCurrent(FDefaultDir)) {
        SetRoot(ComputerRoot);
        SetTreePath(FDefaultDir);
        ScrollToSelection();
    } else {
        ErrorDialog(tr("Verzeichnis nicht gefunden:\r\n%1!").arg(FDefaultDir));
        RemoveDirHistory(FDefaultDir);
    }
    ShellTreeView->setFocus();
}

// Returns an empty string on success and the message to show otherwise. mkpath makes missing
// folders in between, so "a/b" creates both, and a folder that already exists counts as success.
QString TShellDirDialog::CreateSubDir(const QString &Name)
{
    const QString newPath = WithTrailingDelimiter(TreePath()) + Name;
    // Without a folder in the tree the name would land in the working directory.
    if (Name.trimmed().isEmpty() || !QDir::isAbsolutePath(TreePath()) || !QDir().mkpath(newPath))
        return tr("Verzeichnis:\r\n%1\r\nkonnte nicht erstellt werden!").arg(newPath);
    // Opens the whole tree before selecting, so that the new folder is not filtered out by a
    // narrower root.
    SetRoot(ComputerRoot);
    SetTreePath(newPath);
    ScrollToSelection();
    return QString();
}

void TShellDirDialog::spbNewClick()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, TreePath(), tr("Neues Unterverzeichnis:"),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok && !name.isEmpty()) {
        const QString err = CreateSubDir(name);
        if (!err.isEmpty())
            ErrorDialog(err);
    }
    ShellTreeView->setFocus();
}

// Choice is the button number from itmDeleteClick: 1 moves the folder to the recycle bin, and
// every other value deletes for good.
TDeleteOutcome TShellDirDialog::DeleteDir(const QString &P, int Choice)
{
    TDeleteOutcome out;
    if (Choice == 1) {
        out.Ok = RecycleFolder(this, WithTrailingDelimiter(P), true, false) == seOK;
        if (out.Ok)
            out.Message = tr("%1 wurde in den Papierkorb verschoben!").arg(P);
    } else {
        int errors = 0, files = 0, dirs = 0;
        // The folder itself is counted too: one with a single subfolder and 3 files in all reports
        // 2 folders and 3 files.
        DeleteDirTree(P, QString(), true, errors, files, dirs);
        // A single failure makes the whole result an error, though other files may already be gone
        // by then.
        out.Ok = errors == 0;
        if (out.Ok)
            out.Message = tr("%1 Verzeichnisse mit %2 Dateien gelöscht!").arg(dirs).arg(files);
    }
    if (!out.Ok)
        out.Message = tr("Fehler beim Löschen des Verzeichnisses:\r\n%1!").arg(P);
    return out;
}

void TShellDirDialog::itmDeleteClick()
{
    const QString P = TreePath();
    if (P.isEmpty())
        return;
    // -1 puts the focus on the closing button, so that Enter cancels. The order of the two texts
    // gives the numbers that DeleteDir tests, 0 and 1, and must change together with it.
    const int answer = ShowSelectDialog(tr("Verzeichnis löschen"), tr("Lösche \"%1\"").arg(P), mkConfirmation,
                                        tr("Abbrechen"), -1, 0, QString(), {tr("Endgültig"), tr("In Papierkorb")},
                                        fsBold);
    if (answer < 0)
        return;
    // P was read before this call, because the selection, and with it TreePath, may move.
    spbUpClick();
    const TDeleteOutcome out = DeleteDir(P, answer & 0xFF);
    if (out.Ok)
        InfoDialog(out.Message);
    else
        ErrorDialog(out.Message);
    RefreshSelected();
}

void TShellDirDialog::itmUpdateClick() { RefreshSelected(); }

// Divides Width among the four columns, measured in widths of the letter X. Zero or negative input
// is raised to a usable minimum, so the division by xw cannot fail.
std::array<int, 4> FileListColumnWidths(int Width, int XWidth)
{
    const int xw = std::max(1, XWidth);
    const int units = std::max(0, Width) / xw;
    // Name, size, type, date in widths of the letter X; the name takes what the
    // others leave, 4 units to spare.
    constexpr int size = 12, type = 15, date = 17, spare = 4, minName = 16;
    // From 64 units on the fixed columns get their full width. For Width = 700 and xw = 10 there
    // are 70 units, giving 220, 120, 150 and 170, with 40 pixels to spare.
    if (units >= minName + size + type + date + spare)
        return {(units - size - type - date - spare) * xw, size * xw, type * xw, date * xw};
    // Too narrow for that: every column gets its share, so all four stay in the panel.
    constexpr int total = minName + size + type + date;
    const int room = std::max(0, Width - spare * xw);
    const int sizeW = room * size / total, typeW = room * type / total, dateW = room * date / total;
    // The name column takes the rounding remainder, so the four add up to room. Width = 400 with
    // xw = 10 leaves 360, shared as 96, 72, 90 and 102.
    return {room - sizeW - typeW - dateW, sizeW, typeW, dateW};
}

void TShellDirDialog::FormResize()
{
    const int xw = ShellListView->fontMetrics().horizontalAdvance(QLatin1Char('X'));
    // The viewport's width leaves out the frame and a visible vertical scroll bar, so the columns
    // fit the space that is really free.
    const std::array<int, 4> widths = FileListColumnWidths(ShellListView->viewport()->width(), xw);
    for (int c = 0; c < 4; ++c)
        ShellListView->setColumnWidth(c, widths[c]);
}

void TShellDirDialog::resizeEvent(QResizeEvent *ev)
{
    QDialog::resizeEvent(ev);
    FormResize();
}

void TShellDirDialog::FormShow()
{
    KeepFormInWorkArea(this);
    spbHome->setVisible(!FDefaultDir.isEmpty());
    spbHome->setToolTip(tr("Standard: %1").arg(FDefaultDir));
    // A known folder this machine lacks cannot be a root.
    spbDesktop->setEnabled(!GetKnownFolder(csidlDesktop).isEmpty());
    spbMyFiles->setEnabled(!GetKnownFolder(csidlPersonal).isEmpty());
    // The text is kept across UpdateList and set again after SetTreePath. The window already
    // counts as visible here, so that call runs ShellTreeViewChange, which may write another text,
    // such as a link's target.
    const QString text = cbxSelectedDir->currentText();
    cbxSelectedDir->UpdateList();
    cbxSelectedDir->setEditText(text);
    SetTreePath(text);
    cbxSelectedDir->setEditText(text);
    // Called directly, because editTextChanged is not sent when the text stays the same.
    UpdateOK();
}

void TShellDirDialog::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    FormShow();
    ScrollToSelection();
    ShellTreeView->setFocus();
}

bool TShellDirDialog::eventFilter(QObject *obj, QEvent *ev)
{
    // Also catches width changes that leave the dialog's size alone, such as a scroll bar that
    // appears in the list.
    if (ev->type() == QEvent::Resize && obj == ShellListView->viewport())
        FormResize();
    if (ev->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(ev);
        // The rename editor of the file list keeps its own keys, and so do popups
        // (the context menu, the history list): Enter there chooses their entry.
        auto *w = qobject_cast<QWidget *>(obj);
        if (w && w->window() != this)
            return QDialog::eventFilter(obj, ev);
        const bool inEditor = w && w->parentWidget() == ShellListView->viewport();
        // Plain F5 only; with a modifier the key goes on to the control. Returning true keeps the
        // control from handling it a second time.
        if (!inEditor && key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            RefreshSelected();
            return true;
        }
        if (!inEditor && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            btbOKClick();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}
