// The state of text entry, which a tool turns on and the host's input method fills.
#pragma once

#include "Keel/Signal.h"
#include "Keel/String.h"

namespace zoEV {

class TextInput : public hy::ReferenceCount {
public:
    bool getEnable() const { return m_enable; }
    // Sets all three texts, to nothing when turning off.
    void setEnable(bool on, const hyString::IString& text)
    {
        m_enable = on;
        m_defaultString = m_string = m_internString = on ? text : hyString::IString();
        sigEnableChanged.send();
    }

    const hyString::IString& getDefaultString() const { return m_defaultString; }
    const hyString::IString& getString() const { return m_string; }
    // The text that is still being composed.
    const hyString::IString& getInternString() const { return m_internString; }

    // While entry is off, either of these erases both texts.
    void setString(const hyString::IString& text) { enter(m_string, text); }
    void setInternString(const hyString::IString& text) { enter(m_internString, text); }

    hyRTB::SignalBase sigEnableChanged;

private:
    void enter(hyString::IString& field, const hyString::IString& text)
    {
        if (m_enable)
            field = text;
        else
            m_string = m_internString = {};
    }

    bool m_enable = false;
    hyString::IString m_defaultString = L"NONE";
    hyString::IString m_string = L"NONE";
    hyString::IString m_internString = L"NONE";
};

} // namespace zoEV
