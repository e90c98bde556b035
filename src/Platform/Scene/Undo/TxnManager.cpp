/*
 * Keeps the undo history as a row of manager states with an index for the current step and one for
 * the saved step. Nested transactions are counted, and only the outermost commit adds a state;
 * undo and redo roll the manager to a neighbouring one.
 */
#include "Scene/Undo/TxnManager.h"

#include "Resources/TxnSerializationFactory.h"

namespace zoDMA {

TxnManager::TxnManager()
{
    clear();
}

TxnManager::~TxnManager() = default;

void TxnManager::start()
{
    m_manager.startTransaction();
    ++m_openTransactions;
}

void TxnManager::commit()
{
    if (m_openTransactions == 0 || m_manager.isTransactionOpenAndEmpty())
        return abort();
    // Sent while the transaction is still open, so that what listeners change is committed with
    // it.
    if (m_openTransactions == 1)
        sigClosing.send();
    auto state = m_manager.commitTransaction();
    if (--m_openTransactions > 0)
        return;

    // A saved step ahead of the current one is about to be cut off with the redo steps. Saved at 3
    // and undone to 1, the commit keeps steps 0 and 1 and adds a new 2, so no step matches the
    // saved file.
    if (m_savedStep > m_currentStep)
        m_savedStep = kNoStep;
    m_steps.resize(++m_currentStep);
    m_steps.push_back(std::move(state));
    dropOldSteps();
    sigHistoryChanged.send();
}

void TxnManager::abort()
{
    if (m_openTransactions == 0)
        return;
    m_manager.abortTransaction();
    --m_openTransactions;
}

bool TxnManager::canUndo() const
{
    return m_openTransactions == 0 && m_currentStep > 0;
}

bool TxnManager::canRedo() const
{
    return m_openTransactions == 0 && m_currentStep + 1 < std::ptrdiff_t(m_steps.size());
}

void TxnManager::undo()
{
    if (canUndo())
        rollTo(m_currentStep - 1);
}

void TxnManager::redo()
{
    if (canRedo())
        rollTo(m_currentStep + 1);
}

void TxnManager::clear()
{
    while (m_openTransactions > 0)
        abort();
    m_steps.clear();
    m_manager.clear();
    m_manager.setSerializationFactory(hy::make<zoRES::TxnSerializationFactory>());
    m_steps.push_back(m_manager.getCurrentState());
    m_currentStep = 0;
    markSaved();
}

void TxnManager::markSaved()
{
    m_savedStep = m_currentStep;
    sigHistoryChanged.send();
}

void TxnManager::rollTo(std::ptrdiff_t step)
{
    m_manager.rollToState(m_steps[step]);
    m_currentStep = step;
    sigHistoryChanged.send();
}

void TxnManager::dropOldSteps()
{
    while (m_currentStep > 1 && m_manager.getMemoryOverhead() > m_memoryLimit) {
        m_steps.pop_front();
        --m_currentStep;
        // Indices shift with the front of the row. A saved step that falls below zero can no
        // longer equal the current one, so the document counts as modified.
        --m_savedStep;
    }
}

} // namespace zoDMA
