#pragma once
#include "psout/CupsDestinations.h"
#include "psout/PortTargets.h"
#include <QDialog>
#include <QList>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

// Which printer each port LPT1 ... LPT4 prints on: a CUPS destination (the
// default one marked), a device path, or nothing.
class TPortMapDialog : public QDialog
{
    Q_OBJECT
public:
    using TPorts = std::array<TPortTarget, 4>;

    explicit TPortMapDialog(QWidget *parent = nullptr);

    // True when confirmed; then Ports holds the new mapping.
    bool Execute(const QList<TCupsDestination> &Destinations, TPorts &Ports);

    // What Execute does before and after showing the dialog.
    void Load(const QList<TCupsDestination> &Destinations, const TPorts &Ports);
    TPorts Take() const;
    // Empty when the choice can be stored, else what is wrong (a device path must begin with "/").
    QString Problem() const;

    std::array<QComboBox *, 4> cbPort{};
    std::array<QLineEdit *, 4> edtDevice{};
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void Confirm();
    void EnableDevice(int Port);

    TPorts FLoaded;
    QString FDefault; // the CUPS default destination when the dialog was loaded
};
