/*
 * Loads printer port assignments into TPortMapDialog without showing it, and checks the list
 * entry, the device field and what Take returns. A table of cases makes sure that a mapping nobody
 * touched comes back as it went in, even when the server does not list its queue. A further test
 * changes several ports and follows Problem from a missing path to a valid one. Ports are indexed
 * from 0, so index 3 is LPT4.
 */
#include "dialogs/PortMapDlg.h"
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One queue with a description and one default queue without, which covers both label forms:
// "buero – Laser im Büro" and "flur (Standard)".
const QList<TCupsDestination> Destinations = {
    {QStringLiteral("buero"), QStringLiteral("Laser im Büro"), false},
    {QStringLiteral("flur"), QString(), true},
};

TPortTarget Target(TPortTarget::TKind kind, const char *queue = "", const char *device = "")
{
    TPortTarget t;
    t.Kind = kind;
    t.Queue = QString::fromUtf8(queue);
    t.Device = QString::fromUtf8(device);
    return t;
}

struct TMapCase
{
    const char *Name;
    QList<TCupsDestination> Dests;
    TPortTarget In;
    const char *Shown;    // the entry the port's list shows
    bool DeviceEnabled;
    TPortTarget Out;      // what OK without a change stores
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TMapCase. Failures then print the case name rather than raw bytes.
void PrintTo(const TMapCase &c, std::ostream *os) { *os << c.Name; }

class PortMapCase : public ::testing::TestWithParam<TMapCase>
{
};

TEST_P(PortMapCase, ShownAndTakenBackUnchanged)
{
    const TMapCase &c = GetParam();
    TPortMapDialog d;
    TPortMapDialog::TPorts ports;
    // The other ports keep their default-constructed target.
    ports[1] = c.In;
    d.Load(c.Dests, ports);
    EXPECT_EQ(d.cbPort[1]->currentText(), QString::fromUtf8(c.Shown));
    EXPECT_EQ(d.edtDevice[1]->isEnabled(), c.DeviceEnabled);
    EXPECT_TRUE(d.Problem().isEmpty());
    const TPortTarget out = d.Take()[1];
    EXPECT_EQ(out.Kind, c.Out.Kind);
    EXPECT_EQ(out.Queue, c.Out.Queue);
    EXPECT_EQ(out.Device, c.Out.Device);
}

// The label alone does not tell the kind. "flur (Standard)" stands for the default as well as for
// the queue chosen by name, and "nicht belegt" also appears for a default without any server. Take
// must still give back the kind that was loaded. The table copies Destinations, which has to be
// defined above it in this file to be initialised first.
const TMapCase MapCases[] = {
    {"UnmappedShowsAndKeepsTheDefault", Destinations, Target(TPortTarget::ptDefault), "flur (Standard)", false,
     Target(TPortTarget::ptDefault)},
    {"QueueWithItsDescription", Destinations, Target(TPortTarget::ptQueue, "buero"), "buero – Laser im Büro", false,
     Target(TPortTarget::ptQueue, "buero")},
    {"DefaultQueueChosenByNameStaysByName", Destinations, Target(TPortTarget::ptQueue, "flur"), "flur (Standard)",
     false, Target(TPortTarget::ptQueue, "flur")},
    {"QueueTheServerDoesNotListIsKept", Destinations, Target(TPortTarget::ptQueue, "alt"), "alt (nicht gefunden)",
     false, Target(TPortTarget::ptQueue, "alt")},
    {"Device", Destinations, Target(TPortTarget::ptDevice, "", "/dev/usb/lp0"), "Gerät …", true,
     Target(TPortTarget::ptDevice, "", "/dev/usb/lp0")},
    {"Unassigned", Destinations, Target(TPortTarget::ptNone), "nicht belegt", false, Target(TPortTarget::ptNone)},
    {"NoServerLeavesTheDefaultAlone", {}, Target(TPortTarget::ptDefault), "nicht belegt", false,
     Target(TPortTarget::ptDefault)},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Ports, PortMapCase, ::testing::ValuesIn(MapCases),
                         [](const ::testing::TestParamInfo<TMapCase> &info) { return std::string(info.param.Name); });

TEST(PortMapDialog, ChangedChoicesAndADeviceWithoutPath)
{
    TPortMapDialog d;
    TPortMapDialog::TPorts ports;
    d.Load(Destinations, ports);
    EXPECT_EQ(d.cbPort[0]->count(), 4); // two queues, device, none
    // findText returns -1 for an unknown text, which would clear the selection, so the labels have
    // to match exactly.
    d.cbPort[0]->setCurrentIndex(d.cbPort[0]->findText(QStringLiteral("buero – Laser im Büro")));
    d.cbPort[2]->setCurrentIndex(d.cbPort[2]->findText(QStringLiteral("nicht belegt")));
    d.cbPort[3]->setCurrentIndex(d.cbPort[3]->findText(QStringLiteral("Gerät …")));
    EXPECT_TRUE(d.edtDevice[3]->isEnabled());
    EXPECT_EQ(d.Problem(), "Für LPT4 fehlt der Pfad des Geräts; er beginnt mit \"/\" (zum Beispiel /dev/usb/lp0).");
    d.edtDevice[3]->setText(QStringLiteral("lp0"));
    EXPECT_FALSE(d.Problem().isEmpty()) << "a relative name is no device path";
    // Blanks around the path are accepted by Problem and stripped by Take, which returns
    // "/dev/usb/lp1".
    d.edtDevice[3]->setText(QStringLiteral(" /dev/usb/lp1 "));
    EXPECT_TRUE(d.Problem().isEmpty());
    const TPortMapDialog::TPorts out = d.Take();
    EXPECT_EQ(out[0].Kind, TPortTarget::ptQueue);
    EXPECT_EQ(out[0].Queue, "buero");
    // Port 1 was not touched and stays on the default, though its neighbours changed.
    EXPECT_EQ(out[1].Kind, TPortTarget::ptDefault);
    EXPECT_EQ(out[2].Kind, TPortTarget::ptNone);
    EXPECT_EQ(out[3].Kind, TPortTarget::ptDevice);
    EXPECT_EQ(out[3].Device, "/dev/usb/lp1");
}

} // namespace
