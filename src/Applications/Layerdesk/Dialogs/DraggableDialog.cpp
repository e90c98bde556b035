#include "Layerdesk/Dialogs/DraggableDialog.h"

#include <QMouseEvent>

namespace zoQ {

void DraggableDialog::mousePressEvent(QMouseEvent* event)
{
    m_dragPos = event->pos();
    m_dragging = !m_title || m_title->rect().contains(m_title->mapFromGlobal(event->globalPos()));
}

// Mouse tracking is off, so moves arrive only while a button is held.
void DraggableDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragPos);
}

} // namespace zoQ
