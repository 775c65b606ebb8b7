// The time scale and the calendar-aware time axis.
#include "plot/Viviroz.h"

#include "plot/PlotRounding.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QLocale>
#include <QTime>

namespace {

// Times are counted in days, so an hour is 1/24. Half a second serves as tolerance for the
// rounding errors of such fractions.
constexpr double Second = 1.0 / 86400.0;
constexpr double Minute = 60 * Second;
constexpr double Hour = 60 * Minute;
constexpr double HalfSecond = Second / 2;

// The most ticks one time axis draws.
constexpr double MaxTimeTicks = 20000;

// Day number 0; 1 January 1900 is therefore 2.
const QDate DayZero(1899, 12, 30);

// The dates the axis knows: 1 Jan 100 to 31 Dec 9999. Beyond them a calendar
// step would not end, nor a day count fit its integer.
constexpr double MinDateTime = -657434.0;
constexpr double MaxDateTime = 2958465.0 + 1.0 - Second;

// NaN fails both comparisons and counts as out of range.
bool InDateRange(TDateTime dt) { return dt >= MinDateTime && dt <= MaxDateTime; }

TDateTime ToDateRange(TDateTime dt) { return std::isnan(dt) ? 0.0 : std::clamp(dt, MinDateTime, MaxDateTime); }

// The half second moves 23:59:59.7 to the next day, matching TimeOf, which reads it as 00:00:00.
QDate DateOf(TDateTime dt) { return DayZero.addDays(qint64(std::floor(ToDateRange(dt) + HalfSecond))); }

QTime TimeOf(TDateTime dt)
{
    // Nearest second, so that 10:59:59.9999 reads 11:00:00.
    dt = ToDateRange(dt);
    // floor keeps the fraction positive before day zero: -0.25 gives 0.75, which is 18:00 of the
    // day before.
    const double frac = dt - std::floor(dt);
    qint64 secs = std::llround(frac * 86400.0) % 86400;
    return QTime(0, 0).addSecs(int(secs));
}

TDateTime DateTimeOf(const QDate &d) { return double(DayZero.daysTo(d)); }

// The coarse calendar mark after the one at d: 10 or 15 days within a month, then the
// first of the next month; or one or two months.
QDate NextCoarse(const QDate &d, int step)
{
    switch (step) {
    case 0:
        if (d.day() < 21)
            return QDate(d.year(), d.month(), d.day() < 11 ? 11 : 21);
        // Goes back to the first before adding a month, so the next mark is always a first.
        return QDate(d.year(), d.month(), 1).addMonths(1);
    case 1:
        if (d.day() < 16)
            return QDate(d.year(), d.month(), 16);
        return QDate(d.year(), d.month(), 1).addMonths(1);
    // Relies on d being the first of a month, as TimeAxis arranges; a 31st would be cut to the
    // length of the next month.
    case 2: return d.addMonths(1);
    default: return d.addMonths(2);
    }
}

} // namespace

void TPlot::DefTimeScale(TDateTime TAnf, TDateTime TEnd)
{
    // An end that is not after the start, or is NaN, is replaced by start plus one hour, which
    // avoids a division by zero below.
    if (!(TEnd > TAnf))
        TEnd = TAnf + 1.0 / 24.0;
    Tsc.lin = true;
    Tsc.hor = true;
    // Maps days linearly onto the field: with edges 0 and 12 and days 100 to 103, scfak is 4 and
    // scoff is -400, so day 101 lands at 4.
    Tsc.scfak = (UserField.Right - UserField.Left) / (TEnd - TAnf);
    Tsc.scoff = UserField.Left - TAnf * Tsc.scfak;
    Tsc.scanf = TAnf;
    Tsc.scend = TEnd;
}

double TPlot::TimeScale(double Val) const { return Val * Tsc.scfak + Tsc.scoff; }

double TPlot::InvTimeScale(double Val) const { return (Val - Tsc.scoff) / Tsc.scfak; }

// Returns true for calendar marks and false for fixed steps, and IFein changes meaning with it:
// the kind of step for NextCoarse in the first case, the number of fine steps in the second.
bool TPlot::TimeGrid(TDateTime Anf, TDateTime Ende, TDateTime &AGrob, TDateTime &Zwg,
                     TDateTime &AFein, TDateTime &Zwf, int &IFein)
{
    Anf = ToDateRange(Anf);
    Ende = ToDateRange(Ende);
    // Spans are in days. The added half second lets a span of exactly six hours pass the "more
    // than 6 hours" row.
    double c = Ende - Anf + HalfSecond;
    if (c < 0)
        c = 1.0;
    const QDate start = DateOf(Anf);
    const double startDay = std::floor(Anf + HalfSecond);
    const int wholeDays = int(std::floor(Ende + HalfSecond) - startDay);
    // A span as long as the starting month gets marks at the 1st, 11th and 21st. This is tested
    // first, since 28 to 31 days would otherwise fall to the five-day steps.
    if (wholeDays == start.daysInMonth()) {
        Zwg = 10;
        Zwf = 1;
        IFein = 0;
        AFein = startDay + 1;
        AGrob = AFein + Zwg;
        return true;
    }
    if (c > 35) {
        if (c <= 93) {
            Zwg = 15; Zwf = 1; IFein = 1; AFein = startDay + 1;
        } else if (c <= 189) {
            Zwg = 30; Zwf = 2; IFein = 2; AFein = startDay + 2;
        } else {
            Zwg = 60; Zwf = 5; IFein = 3; AFein = startDay + 5;
        }
        AGrob = AFein + Zwg;
        return true;
    }
    struct TStep { double Over, Coarse, Fine; };
    static const TStep steps[] = {
        {20, 5, 12 * Hour},          {10, 2, 6 * Hour},
        {5, 1, 2 * Hour},            {2, 12 * Hour, Hour},
        {1, 6 * Hour, 30 * Minute},  {12 * Hour, 3 * Hour, 15 * Minute},
        {6 * Hour, Hour, 5 * Minute}, {3 * Hour, 30 * Minute, 2 * Minute},
        {Hour, 15 * Minute, Minute}, {30 * Minute, 5 * Minute, 30 * Second},
        {15 * Minute, 2 * Minute, 15 * Second}, {5 * Minute, Minute, 5 * Second},
        {2 * Minute, 30 * Second, 2 * Second},  {Minute, 15 * Second, Second},
    };
    // A minute or less: ten-second marks with one-second steps.
    Zwg = 10 * Second;
    Zwf = Second;
    // The rows run from long to short and the first match wins: eight hours takes hourly marks
    // with five-minute steps.
    for (const TStep &s : steps)
        if (c > s.Over) {
            Zwg = s.Coarse;
            Zwf = s.Fine;
            break;
        }
    const double a = Anf - HalfSecond;
    // The first multiple of the step at or after the start: with hourly marks 08:00 stays 08:00
    // and 08:10 goes to 09:00.
    AGrob = Zwg * std::floor(a / Zwg + 1);
    const double h = std::floor(a / Zwf + 1);
    AFein = h * Zwf;
    // The 0.1 leaves out a step falling on the end itself: an end at step 96 gives 95.
    const double l = std::floor(Ende / Zwf - 0.1);
    IFein = BoundedRound(std::fabs(l - h));
    // Start and end in the same fine step keep a positive step with no steps to go.
    if (l < h)
        Zwf = -Zwf;
    return false;
}

bool TPlot::PlotTime(double X, double Y, TDateTime DT, TDateTime Zwg, std::uint16_t Align, TColor Farbe)
{
    // Marks a day or more apart need no clock time; nothing is drawn and the caller is told so.
    if (Zwg >= 1.0)
        return false;
    const QTime t = TimeOf(DT);
    QString text;
    if (Zwg >= Hour - HalfSecond / 10)
        text = t.toString(QStringLiteral("hh:00"));
    else if (Zwg < Second - HalfSecond / 10)
        text = t.toString(QStringLiteral("hh:mm:ss"));
    else
        text = t.toString(QStringLiteral("hh:mm"));
    const double w = GetTextWidth(text);
    const double width = PlotField.Right - PlotField.Left;
    // Pulls a centred label back inside the right edge: width 10, label 1 and X = 9.8 give 9.5.
    if (X + w / 2 > width)
        X = width - w / 2;
    PlotColStr(X, Y, text, false, Align, Farbe);
    return true;
}

void TPlot::PlotDate(double X, double Y, TDateTime DT, bool Wd, std::uint16_t Align, TColor Farbe)
{
    const QDate d = DateOf(DT);
    QString text = d.toString(QStringLiteral("dd.MM.yy"));
    if (Wd)
        text += QStringLiteral(" (") + QLocale().dayName(d.dayOfWeek(), QLocale::ShortFormat) +
                QLatin1Char(')');
    const double w = GetTextWidth(text);
    const double width = PlotField.Right - PlotField.Left;
    if (X + w / 2 > width)
        X = width - w / 2;
    PlotColStr(X, Y, text, false, Align, Farbe);
}

// Draws ticks and labels first and the axis line last, then restores the pen colour and text
// height it changed.
void TPlot::TimeAxis(double Pos, TAxisStyles AxStyle, TColor Farbe)
{
    const TColor oldColor = PenColor();
    const float oldHgt = TextHgt;
    if (PlotCanvas) {
        PlotCanvas->PenColor = Farbe;
        PlotCanvas->PenWidth = BoundedRound(scx0 * AxisProperties.LnTh);
    }
    SetTextHeight(AxisProperties.TSz);
    const TAxis &ax = AxisProperties;
    const bool labels = (AxStyle & asNoText) == 0;
    TDateTime grob = 0, zwg = 0, fein = 0, zwf = 0;
    int ifein = 0;
    // Dates outside the calendar get the axis line alone, as do more ticks than
    // one axis draws.
    const bool dated = InDateRange(Tsc.scanf) && InDateRange(Tsc.scend);
    const bool calendar = dated && TimeGrid(Tsc.scanf, Tsc.scend, grob, zwg, fein, zwf, ifein);
    const bool ticks = dated && zwf != 0 && std::fabs((Tsc.scend - fein) / zwf) <= MaxTimeTicks;
    auto tick = [&](double v, double half) { AxisTick(false, Pos, TimeScale(v), half); };
    auto grid = [&](double v) {
        if (AxStyle & asGrid)
            AxisGridLine(false, TimeScale(v));
    };
    if (ticks && calendar) {
        QDate mark = DateOf(fein);
        // Starts from the first of the month and steps forward to the range, so marks fall on
        // fixed calendar dates whatever day the axis begins.
        mark = QDate(mark.year(), mark.month(), 1);
        while (mark.isValid() && DateTimeOf(mark) < Tsc.scanf - HalfSecond)
            mark = NextCoarse(mark, ifein);
        for (double f = fein; f <= Tsc.scend + HalfSecond; f += zwf) {
            const double m = DateTimeOf(mark);
            // A mark is due once it lies within half a fine step of f or has been passed, since
            // with steps of several days it may fall between two of them.
            if (std::fabs(f - m) < zwf / 2 || m < f - zwf / 2) {
                if (m <= Tsc.scend + HalfSecond) {
                    grid(m);
                    tick(m, ax.XG);
                    if (labels)
                        PlotDate(TimeScale(m), Pos - ax.Abst, m, (AxStyle & asWeekday) != 0, 6, Farbe);
                }
                mark = NextCoarse(mark, ifein);
                // A mark on the fine step replaces its short tick; one lying earlier leaves the
                // step its own tick.
                if (std::fabs(f - m) < zwf / 2)
                    continue;
            }
            tick(f, ax.XF);
        }
    } else if (ticks && zwf > 0) {
        double g = grob;
        bool first = true;
        for (int i = 0; i <= ifein; ++i) {
            // Computed from the index rather than by adding up, so rounding errors do not grow
            // along the axis.
            const double f = fein + i * zwf;
            if (f > Tsc.scend + HalfSecond)
                break;
            // The coarse position advances only on a hit, which works because each coarse step in
            // TimeGrid is a multiple of its fine step.
            if (std::fabs(f - g) < zwf / 2) {
                grid(f);
                tick(f, ax.XG);
                if (labels) {
                    PlotTime(TimeScale(f), Pos - ax.Abst, f, zwg, 6, Farbe);
                    const QTime t = TimeOf(f);
                    // The date appears in a second row under the first coarse mark and at
                    // midnight.
                    if (first || t == QTime(0, 0))
                        PlotDate(TimeScale(f), Pos - ax.Abst - 1.2 * ax.TSz, f,
                                 (AxStyle & asWeekday) != 0, 6, Farbe);
                }
                first = false;
                g += zwg;
            } else {
                tick(f, ax.XF);
            }
        }
    }
    // Drawn from end to start, so Posit is left at the start of the axis.
    CPlot(TimeScale(Tsc.scend), Pos, 3, 0);
    CPlot(TimeScale(Tsc.scanf), Pos, 2, 0);
    if (PlotCanvas)
        PlotCanvas->PenColor = oldColor;
    SetTextHeight(oldHgt);
}
