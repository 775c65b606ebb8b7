#pragma once
// The print commands without a window: the job to a file (PostScript or PDF) or
// to the printer a port stands for, and the name of the output file.
#include <QString>
#include <functional>

class TSheet;
struct TMosaSettings;

class TPrintCommands
{
public:
    // The sheet printed, the settings it is printed with, the output folder and
    // file of its job, and the settings file that holds the ports' printers.
    TPrintCommands(const TSheet &Sheet, TMosaSettings &Cfg, const QString &PrtPfad, QString &PrtFile,
                   const QString &Ininame);

    // Where the job's messages go, a missing printer included (the window shows a message box).
    std::function<void(const QString &Message)> Report;

    // The target of a file job under the current settings.
    QString FileTarget() const;
    // The file job as PostScript or PDF; false when the file is not whole. Where
    // says what was written and whether a picture is missing from it, for the
    // status bar (empty when nothing was).
    bool ToFile(const QString &Target, bool Pdf, QString &Where);
    // The job to the printer that the port PortName stands for; false when it did
    // not get there. Where says where it went.
    bool ToPort(const QString &PortName, QString &Where);
    // A new suffix of the output file; a sheet without a file takes its name from
    // LastEps, as inserting does, so the output name never shrinks to the bare suffix.
    void SetSuffix(const QString &Suffix, const QString &LastEps);

private:
    void Tell(const QString &Message) const;

    const TSheet &FSheet;
    TMosaSettings &FCfg;
    const QString &FPrtPfad;
    QString &FPrtFile;
    const QString &FIniname;
};
