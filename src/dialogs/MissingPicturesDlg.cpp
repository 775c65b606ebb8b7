/*
 * Lists the pictures that were not found and lets the user point to a folder for all of them or to
 * a file for one. ShowMissing fills the list and stores the names, start folder and filter that
 * the two click handlers use later. The handlers relink nothing themselves: they emit folderChosen
 * or fileChosen and leave the work to the listener, which reports back through ShowOutcome. List
 * rows and FNames share the same order, so a row number leads back to its name.
 */
#include "dialogs/MissingPicturesDlg.h"
#include "sheet/PictureRelink.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TMissingPicturesDialog::TMissingPicturesDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MissingPicturesDialog"));
    setWindowTitle(tr("Fehlende Bilder"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Diese Bilder des Blatts wurden nicht gefunden:"), this));
    lbMissing = new QListWidget(this);
    lbMissing->setObjectName(QStringLiteral("lbMissing"));
    lbMissing->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lbMissing, 1);
    lblOutcome = new QLabel(this);
    lblOutcome->setObjectName(QStringLiteral("lblOutcome"));
    lblOutcome->setWordWrap(true);
    lblOutcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblOutcome);

    auto *buttons = new QHBoxLayout;
    SearchBtn = new QPushButton(tr("Suchen .."), this);
    SearchBtn->setToolTip(tr("Einen Ordner wählen: jedes fehlende Bild, das dort oder darunter liegt, wird "
                             "mit ihm verbunden"));
    FileBtn = new QPushButton(tr("&Datei .."), this);
    FileBtn->setToolTip(tr("Die Datei des gewählten Bilds selbst wählen"));
    CloseBtn = new QPushButton(tr("Schließen"), this);
    buttons->addWidget(SearchBtn);
    buttons->addWidget(FileBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(SearchBtn, &QPushButton::clicked, this, &TMissingPicturesDialog::SearchClick);
    connect(FileBtn, &QPushButton::clicked, this, &TMissingPicturesDialog::FileClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    // The row is -1 when no entry is current, for example in an emptied list; the file button then
    // goes grey.
    connect(lbMissing, &QListWidget::currentRowChanged, this,
            [this](int row) { FileBtn->setEnabled(row >= 0 && row < FNames.size()); });
}

void TMissingPicturesDialog::ShowMissing(const QStringList &Names, const QString &StartFolder, const QString &Filter)
{
    // Set before the list is refilled, because clear() and setCurrentRow() can emit
    // currentRowChanged, whose handler compares the row with the size of FNames.
    FNames = Names;
    FStartFolder = StartFolder;
    FFilter = Filter;
    lbMissing->clear();
    for (const QString &name : Names) {
        // The entry shows the platform's separators, while FNames keeps the name as it was passed
        // in. FileClick therefore takes the name from FNames, not from the entry's text.
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(name), lbMissing);
        item->setToolTip(item->text());
    }
    if (!Names.isEmpty())
        lbMissing->setCurrentRow(0);
    SearchBtn->setEnabled(!Names.isEmpty());
    FileBtn->setEnabled(!Names.isEmpty());
    // Enter starts the folder search while something is missing and closes the dialog once the
    // list is empty.
    SearchBtn->setDefault(!Names.isEmpty());
    CloseBtn->setDefault(Names.isEmpty());
}

void TMissingPicturesDialog::ShowOutcome(const QString &Message) { lblOutcome->setText(Message); }

void TMissingPicturesDialog::SearchClick()
{
    QFileDialog dialog(this, tr("Ordner der fehlenden Bilder"), FStartFolder);
    dialog.setObjectName(QStringLiteral("RelinkFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    // Files stay visible while a folder is being chosen, so the user can see whether the pictures
    // are there.
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    // A cancelled choice emits nothing, so the list and the last outcome stay as they are.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    emit folderChosen(dialog.selectedFiles().constFirst());
}

void TMissingPicturesDialog::FileClick()
{
    const int row = lbMissing->currentRow();
    if (row < 0 || row >= FNames.size())
        return;
    // A copy, not a reference: the event loop runs while the file dialog is open, and a call of
    // ShowMissing in that time would replace FNames.
    const QString name = FNames.at(row);
    QFileDialog dialog(this, tr("Datei für %1").arg(PictureFileName(name)), FStartFolder, FFilter);
    dialog.setObjectName(QStringLiteral("RelinkFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    emit fileChosen(name, dialog.selectedFiles().constFirst());
}
