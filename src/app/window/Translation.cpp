/*
 * Chooses between Czech and English and loads the matching Qt translator into the application. No
 * variable holds the result: activeLanguage reads it back from the translators installed at that
 * moment. A failed install returns null and leaves no translator behind.
 */
#include "app/window/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace korvelin::window {

InterfaceLanguage interfaceLanguage(const char* value)
{
    // The match is exact, so "EN" or "en_US" gives Czech.
    return value != nullptr && std::strcmp(value, "en") == 0 ? InterfaceLanguage::English : InterfaceLanguage::Czech;
}

InterfaceLanguage startupLanguage(const char* korvelinLang, std::optional<InterfaceLanguage> remembered)
{
    // A set value beats the remembered one even when unknown: "de" gives Czech though English was
    // remembered.
    if (korvelinLang != nullptr && *korvelinLang != '\0')
        return interfaceLanguage(korvelinLang);
    return remembered.value_or(InterfaceLanguage::Czech);
}

// With no translation for it, translate returns "cs" itself, which reads as Czech.
InterfaceLanguage activeLanguage()
{
    // The translation answers its own language's code.
    return QCoreApplication::translate("Translation", "cs") == QStringLiteral("en") ? InterfaceLanguage::English
                                                                                    : InterfaceLanguage::Czech;
}

QTranslator* installEnglishTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/korvelin_en.qm")) && QCoreApplication::installTranslator(translator))
        return translator;
    // As a child of app, a failed translator would otherwise stay allocated until app goes.
    delete translator;
    return nullptr;
}

QTranslator* installInterfaceTranslation(QCoreApplication& app, InterfaceLanguage language)
{
    return language == InterfaceLanguage::English ? installEnglishTranslation(app) : installCzechTranslation(app);
}

QTranslator* installCzechTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

}  // namespace korvelin::window
