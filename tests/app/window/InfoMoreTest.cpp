// The second part of the information window: what the program does beyond its first purpose,
// and a table that lists every shortcut of the main window.
#include "WindowFixture.h"
#include "app/window/InfoText.h"
#include "app/window/InfoWindow.h"
#include "app/window/WindowFrame.h"

#include <QShortcut>
#include <QTextEdit>

#include <set>

namespace korvelin::window::test {
namespace {

TEST_F(WindowTest, TheInformationTextGoesOnWithWhatTheProgramDoesBeyondIt)
{
    const QString text = forms->Form2.Memo1->toPlainText();
    const char* marks[] = {"bez omezení", "Plné HPGL", "Zvětšení",          "Výsledek",          "Přetažení",
                           "Zarovnat",    "Pero",      "korvelin subtract", "Klávesové zkratky", "Verze"};
    qsizetype at = 0;
    for (const char* mark : marks) {
        const qsizetype found = text.indexOf(QString::fromUtf8(mark), at);
        EXPECT_GE(found, at) << mark;
        at = std::max(at, found);
    }
    for (const ShortcutLine& line : shortcutLines())
        EXPECT_TRUE(text.contains(QString::fromUtf8(line.keys) + u'\t' + QString::fromUtf8(line.what))) << line.keys;
}

TEST_F(WindowTest, TheShortcutTableListsEveryShortcutOfTheWindow)
{
    std::set<QString> listed;
    for (const ShortcutLine& line : shortcutLines())
        for (const QString& keys : QString::fromUtf8(line.keys).split(QStringLiteral(" / ")))
            listed.insert(keys);

    std::set<QString> shortcuts;
    for (const QShortcut* shortcut : form1().frame().findChildren<QShortcut*>()) {
        const QKeySequence keys = shortcut->key();
        if (keys[0].keyboardModifiers() & Qt::KeypadModifier)
            continue;  // the keypad's "+" and "-" do what the main keys do
        shortcuts.insert(keys.toString(QKeySequence::PortableText));
    }
    ASSERT_FALSE(shortcuts.empty());
    for (const QString& keys : shortcuts)
        EXPECT_TRUE(listed.count(keys)) << keys.toStdString() << " is missing from the table";
    // And the table lists no key sequence the window does not have.
    for (const QString& keys : listed) {
        const QKeySequence parsed = QKeySequence::fromString(keys, QKeySequence::PortableText);
        if (parsed.isEmpty() || parsed.toString(QKeySequence::PortableText) != keys)
            continue;  // "Šipky", "Ctrl+kolečko": not a key sequence
        EXPECT_TRUE(shortcuts.count(keys)) << keys.toStdString() << " is listed but no shortcut";
    }
}

}  // namespace
}  // namespace korvelin::window::test
