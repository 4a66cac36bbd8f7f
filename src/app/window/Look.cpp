#include "app/window/Look.h"

#include "app/window/Pictures.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>

namespace korvelin::window {

namespace {

// The first installed face of the narrow ones, or nothing.
QString narrowFace()
{
    for (const QString& family : {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")})
        if (QFontDatabase::hasFamily(family))
            return family;
    return {};
}

// Fusion with the indicators and label spacing of the small controls the windows were laid out
// for: "Vlastní průměr" must fit its 89 pixels.
class CompactStyle : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

QFont uiFont(int pixelSize, bool bold)
{
    static const QString narrow = narrowFace();
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    if (!narrow.isEmpty()) {
        font.setFamily(narrow);
    } else {
        // The common sans-serif faces are wider: their semi-condensed cut keeps the captions
        // within the controls' fixed sizes.
        font.setFamily(QStringLiteral("sans-serif"));
        font.setStretch(QFont::SemiCondensed);
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void applyLook(QApplication& app)
{
    // The controls are placed to the pixel; Fusion draws them alike on every desktop.
    app.setStyle(new CompactStyle);
    app.setWindowIcon(programIcon());
}

}  // namespace korvelin::window
