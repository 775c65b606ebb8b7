#include "util/Translations.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <mutex>

namespace {

// Loads its file at the first text asked of it. Texts are asked from more than
// one thread (a PDF written in the background), hence the once-flag.
class TLazyTranslator : public QTranslator
{
public:
    TLazyTranslator(QString Name, bool OwnFile) : FName(std::move(Name)), FOwn(OwnFile) {}

    QString translate(const char *Context, const char *Source, const char *Disambiguation,
                      int N) const override
    {
        std::call_once(FLoaded, [this] { Load(); });
        return FTexts.translate(Context, Source, Disambiguation, N);
    }
    bool isEmpty() const override { return false; }

private:
    void Load() const
    {
        // A file found nowhere leaves the German source texts, as without a translator.
        const bool found = (FOwn && FTexts.load(FName, OwnTranslationFolder()))
            || FTexts.load(FName, FOwn ? QStringLiteral(":/i18n") : QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        Q_UNUSED(found);
    }

    const QString FName;
    const bool FOwn;
    mutable std::once_flag FLoaded;
    mutable QTranslator FTexts; // never installed itself
};

} // namespace

QString OwnTranslationFolder()
{
    if (!QCoreApplication::instance())
        return QString();
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../share/kartavo/translations"));
}

TTranslations::TTranslations(TLanguage Language, bool QtTexts)
{
    if (Language == TLanguage::English)
        FInstalled.push_back(std::make_unique<TLazyTranslator>(QStringLiteral("kartavo_en"), true));
    if (QtTexts)
        FInstalled.push_back(std::make_unique<TLazyTranslator>(
            Language == TLanguage::English ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_de"), false));
    for (const auto &t : FInstalled)
        QCoreApplication::installTranslator(t.get());
}

TTranslations::~TTranslations()
{
    for (const auto &t : FInstalled)
        QCoreApplication::removeTranslator(t.get());
}
