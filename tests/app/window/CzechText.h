// Whether a text a window shows still reads Czech: a Czech letter, or one of the Czech words the
// window's texts use that need no accent.
#pragma once

#include <QRegularExpression>
#include <QString>

namespace korvelin::window::test {

inline bool hasCzechLetter(const QString& text)
{
    static const QString czech = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    for (const QChar c : text) {
        if (czech.contains(c))
            return true;
    }
    return false;
}

inline bool readsCzech(const QString& text)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(soubor\\w*|nebo|jako|zdroj|mask[auy]|pero|pera|znovu|zkuste|zadejte|zvolte|otvor\\w*|"
                       "kresb\\w*|drah|pole|vrstv\\w*)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return hasCzechLetter(text) || words.match(text).hasMatch();
}

}  // namespace korvelin::window::test
