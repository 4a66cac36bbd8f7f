// The bar below the command bar: where the pointer is on the drawing, the zoom, the loaded
// files, the active layer's place, what the last save did with the "Výsledek" box that shows
// it, the plotter's pen width ("Pero"), the "Zarovnat" button with what the last alignment found,
// and a progress bar while long work runs. It only shows what the main window tells it.
#pragma once

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace korvelin::window {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 40;
    // The height of one of the bar's two rows of controls.
    static constexpr int RowHeight = 18;

    explicit StatusBar(QWidget* parent = nullptr);

    QLabel* pointer = nullptr;
    QLabel* zoom = nullptr;
    QLabel* layerPlace = nullptr;
    QLabel* files = nullptr;
    QLabel* saved = nullptr;
    QCheckBox* CheckBoxResult = nullptr;  // "Výsledek"
    QCheckBox* optimiseOrder = nullptr;   // "Optimalizovat pořadí": saves in an order that plots faster
    QLabel* penLabel = nullptr;           // "Pero"
    QDoubleSpinBox* penWidth = nullptr;   // the pen width in mm, 0 for none
    QPushButton* alignButton = nullptr;   // "Zarovnat": aligns the active layer to the drawing
    QLabel* aligned = nullptr;            // what the last alignment found
    QProgressBar* progress = nullptr;     // shown while long work runs
};

}  // namespace korvelin::window
