// The bar below the command bar: where the pointer is on the drawing, the zoom, the loaded
// files, the active layer's place, what the last save did with the "Výsledek" box that shows
// it, and a progress bar while long work runs. It only shows what the main window tells it.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace korvelin::window {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 40;

    explicit StatusBar(QWidget* parent = nullptr);

    QLabel* pointer = nullptr;
    QLabel* zoom = nullptr;
    QLabel* layerPlace = nullptr;
    QLabel* files = nullptr;
    QLabel* saved = nullptr;
    QCheckBox* CheckBoxResult = nullptr;  // "Výsledek"
    QProgressBar* progress = nullptr;     // shown while long work runs
};

}  // namespace korvelin::window
