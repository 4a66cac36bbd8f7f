#include "app/window/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace korvelin::window {

InterfaceLanguage interfaceLanguage(const char* value)
{
    return value != nullptr && std::strcmp(value, "en") == 0 ? InterfaceLanguage::English : InterfaceLanguage::Czech;
}

QTranslator* installEnglishTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/korvelin_en.qm")) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

void installInterfaceTranslation(QCoreApplication& app, InterfaceLanguage language)
{
    if (language == InterfaceLanguage::English)
        installEnglishTranslation(app);
    else
        installCzechTranslation(app);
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
