/*
 * Assigns a print target to each of four ports, one row per port with a list and a device path
 * field. Load builds the lists and remembers the old mapping and the default destination; Take
 * turns the rows back into targets and needs both to tell a followed default from a chosen queue.
 * Each list entry carries its TEntry kind in the user role, and queue entries also carry the queue
 * name in the role after it. Execute runs Load, the dialog and Take in that order, and OK closes
 * it only when Problem finds nothing.
 */
#include "dialogs/PortMapDlg.h"
#include "controls/DialogUtils.h"
#include "psout/OutputNames.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// What an entry of a port's list stands for.
enum TEntry { eQueue, eDevice, eNone };

} // namespace

TPortMapDialog::TPortMapDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PortMapDialog"));
    setWindowTitle(tr("Druckerzuordnung"));
    auto *grid = new QGridLayout;
    // Rows count from 0 and ports from 1, so row 0 is the first port.
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(PrinterPortName(i + 1), this);
        cbPort[i] = new QComboBox(this);
        cbPort[i]->setObjectName(PrinterPortName(i + 1));
        cbPort[i]->setMinimumContentsLength(24);
        label->setBuddy(cbPort[i]);
        edtDevice[i] = new QLineEdit(this);
        edtDevice[i]->setMinimumWidth(140);
        grid->addWidget(label, i, 0);
        grid->addWidget(cbPort[i], i, 1);
        grid->addWidget(edtDevice[i], i, 2);
        connect(cbPort[i], &QComboBox::currentIndexChanged, this, [this, i] { EnableDevice(i); });
    }
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);
    CancelBtn->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TPortMapDialog::Confirm);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs when the user changes a row's list and once per row from Load. The focus moves only while
// the dialog is visible, so filling the rows beforehand does not pull it to a device field.
void TPortMapDialog::EnableDevice(int Port)
{
    const bool device = cbPort[Port]->currentData().toInt() == eDevice;
    edtDevice[Port]->setEnabled(device);
    // The example only where a path is wanted.
    edtDevice[Port]->setPlaceholderText(device ? QStringLiteral("/dev/usb/lp0") : QString());
    if (device && isVisible())
        edtDevice[Port]->setFocus();
}

// Must run before Take, which compares against FLoaded and FDefault. Without a default destination
// FDefault is empty.
void TPortMapDialog::Load(const QList<TCupsDestination> &Destinations, const TPorts &Ports)
{
    FLoaded = Ports;
    FDefault.clear();
    for (const TCupsDestination &d : Destinations)
        if (d.IsDefault)
            FDefault = d.Name;
    for (int i = 0; i < 4; ++i) {
        QComboBox *combo = cbPort[i];
        // Filling an empty list changes its current index, which would run EnableDevice on a
        // half-built row. The signals stay blocked, and EnableDevice is called by hand once the
        // row is complete.
        const QSignalBlocker quiet(combo);
        combo->clear();
        const TPortTarget &port = Ports[i];
        bool known = false;
        for (const TCupsDestination &d : Destinations) {
            QString text = d.IsDefault ? tr("%1 (Standard)").arg(d.Name) : d.Name;
            if (!d.Info.isEmpty() && d.Info != d.Name)
                text = tr("%1 – %2").arg(text, d.Info);
            combo->addItem(text, eQueue);
            // The visible text may carry the default mark and the description, so the plain name
            // is kept separately for finding the entry and for Take.
            combo->setItemData(combo->count() - 1, d.Name, Qt::UserRole + 1);
            known = known || d.Name == port.Queue;
        }
        // A queue the server does not list now stays chosen until it is changed.
        if (port.Kind == TPortTarget::ptQueue && !known) {
            combo->addItem(tr("%1 (nicht gefunden)").arg(port.Queue), eQueue);
            combo->setItemData(combo->count() - 1, port.Queue, Qt::UserRole + 1);
        }
        combo->addItem(tr("Gerät …"), eDevice);
        combo->addItem(tr("nicht belegt"), eNone);

        // Unassigned is the starting choice and remains for a port that follows the default when
        // there is no default. Queues are looked up by name in the second role, the two fixed
        // entries by kind in the first.
        int index = combo->findData(eNone);
        if (port.Kind == TPortTarget::ptQueue)
            index = combo->findData(port.Queue, Qt::UserRole + 1);
        else if (port.Kind == TPortTarget::ptDevice)
            index = combo->findData(eDevice);
        else if (port.Kind == TPortTarget::ptDefault && !FDefault.isEmpty())
            index = combo->findData(FDefault, Qt::UserRole + 1);
        combo->setCurrentIndex(index);
        edtDevice[i]->setText(port.Device);
        EnableDevice(i);
    }
}

// Each branch sets Kind and fills only the field that belongs to it, so a device path typed
// earlier is not carried into a queue target.
TPortMapDialog::TPorts TPortMapDialog::Take() const
{
    TPorts ports;
    for (int i = 0; i < 4; ++i) {
        TPortTarget &port = ports[i];
        switch (cbPort[i]->currentData().toInt()) {
        case eQueue:
            port.Queue = cbPort[i]->currentData(Qt::UserRole + 1).toString();
            // A port that followed the default destination goes on following it.
            port.Kind = FLoaded[i].Kind == TPortTarget::ptDefault && port.Queue == FDefault ? TPortTarget::ptDefault
                                                                                            : TPortTarget::ptQueue;
            // No name is stored for a followed default. If "Office" is the default now and another
            // queue becomes it later, the port moves along; a port that was set to "Office" by
            // name stays there.
            if (port.Kind == TPortTarget::ptDefault)
                port.Queue.clear();
            break;
        case eDevice:
            port.Kind = TPortTarget::ptDevice;
            port.Device = edtDevice[i]->text().trimmed();
            break;
        // A count of 2 means the list holds just the device and unassigned entries, so there was
        // no queue to pick.
        default:
            // Without any destination there is nothing to choose: the port keeps the default.
            port.Kind = FLoaded[i].Kind == TPortTarget::ptDefault && FDefault.isEmpty() && cbPort[i]->count() == 2
                ? TPortTarget::ptDefault
                : TPortTarget::ptNone;
            break;
        }
    }
    return ports;
}

// Reports the first faulty port only. An empty path fails as well, since it does not begin with a
// slash. The text is trimmed as in Take, so " /dev/usb/lp0" passes and is stored without the
// space.
QString TPortMapDialog::Problem() const
{
    for (int i = 0; i < 4; ++i)
        if (cbPort[i]->currentData().toInt() == eDevice && !edtDevice[i]->text().trimmed().startsWith(QLatin1Char('/')))
            return tr("Für %1 fehlt der Pfad des Geräts; er beginnt mit \"/\" (zum Beispiel /dev/usb/lp0).")
                .arg(PrinterPortName(i + 1));
    return {};
}

// OK leads here rather than straight to accept, so a reported problem leaves the dialog open with
// its entries intact.
void TPortMapDialog::Confirm()
{
    const QString problem = Problem();
    if (!problem.isEmpty()) {
        ErrorDialog(problem);
        return;
    }
    accept();
}

bool TPortMapDialog::Execute(const QList<TCupsDestination> &Destinations, TPorts &Ports)
{
    Load(Destinations, Ports);
    PlaceFormAt(this, DefaultPos);
    // Set after Load, so the first port has the focus when the dialog appears.
    cbPort[0]->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    Ports = Take();
    return true;
}
