// A dialog that the mouse moves by its own surface, since it may have no native title bar.
#pragma once

#include <QDialog>

namespace zoQ {

class DraggableDialog : public QDialog {
    Q_OBJECT

protected:
    explicit DraggableDialog(QWidget* parent) : QDialog(parent) {}

    // From now on only a press on this widget starts a drag.
    void setTitleWidget(QWidget* title) { m_title = title; }
    void cancelDrag() { m_dragging = false; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_title = nullptr;
    QPoint m_dragPos;
    bool m_dragging = false;
};

} // namespace zoQ
