/*
 * Chooses between Chinese and English and installs the matching locale and translators.
 * InstallUserLanguage asks LanguageFor about the system's interface languages and falls back to
 * InstallChineseLocale when English is not chosen or its file does not load. The Chinese setup
 * installs a small translator for three file dialog texts alongside Qt's Chinese catalogue, the
 * latter only when it loads.
 */
#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// Texts of Qt's file dialogs that Qt's Chinese catalogue lacks: Qt 6 moved them to a context
// the catalogue does not know yet.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const struct {
            const char* context;
            const char* source;
            const char* chinese;
        } texts[] = {
            {"QAbstractFileIconProvider", "Folder", "文件夹"},
            {"QAbstractFileIconProvider", "Drive", "驱动器"},
            {"QAbstractFileIconProvider", "Unknown", "未知"},
        };
        for (const auto& text : texts) {
            if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.chinese);
        }
        // An empty string tells Qt this translator has no text for the pair, so Qt goes on to
        // other translators or the source text.
        return QString();
    }
};

} // namespace

void InstallChineseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Owned by the application, so they live as long as the texts they translate.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A missing qtbase_zh_CN catalogue is no error: the translator is deleted and the Chinese
    // locale and extra texts remain.
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

Language LanguageFor(const QStringList& userLanguages)
{
    bool someLanguage = false;
    for (const QString& tag : userLanguages) {
        // Only the language part of a tag counts: "zh-Hans-CN", "zh_CN" and "ZH" all give "zh".
        const QString language = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("zh"))
            return Language::Chinese;
        if (language == QLatin1String("en"))
            return Language::English;
        // C, POSIX and empty tags are no language, so ["fr-FR"] ends as English while ["C"] or an
        // empty list ends as Chinese.
        someLanguage = someLanguage || (language != QLatin1String("c") && language != QLatin1String("posix") && !language.isEmpty());
    }
    return someLanguage ? Language::English : Language::Chinese;
}

QString EnglishTranslationFile()
{
    // Resolved from the executable's folder; cleanPath folds the "..", so the result is a plain
    // absolute path.
    const QString file = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../share/folvenn/translations/folvenn_en.qm"));
    return QFileInfo::exists(file) ? file : QString();
}

Language InstallUserLanguage()
{
    if (LanguageFor(QLocale::system().uiLanguages()) == Language::English) {
        auto* english = new QTranslator(QCoreApplication::instance());
        // If loading fails English is dropped whole, and the locale is left for
        // InstallChineseLocale to set.
        if (english->load(EnglishTranslationFile())) {
            // The English locale is set only after the texts load, so dates and sizes never switch
            // language alone.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            QCoreApplication::installTranslator(english);
            return Language::English;
        }
        // Without its English texts the program keeps to one language, its own.
        delete english;
    }
    InstallChineseLocale();
    return Language::Chinese;
}
