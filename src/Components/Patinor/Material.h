// What a model's surface looks like. Materials are shared through references and ordered first by
// their class and then by what each class compares, so that they can key maps of draw state.
#pragma once

#include "Keel/Reference.h"
#include "Keel/Signal.h"
#include "Keel/String.h"

namespace zoMAT {

class Material : public hy::ReferenceCount {
public:
    Material() = default;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;
    ~Material() override;

    // -1, 0 or 1.
    int compare(const Material& other) const;
    bool operator==(const Material& other) const { return compare(other) == 0; }
    bool operator<(const Material& other) const { return compare(other) < 0; }

    // After every change, once the derived values are up to date.
    hyRTB::SignalArg<Material*> sigModified;
    hyRTB::SignalArg<Material*> sigDestroyed;
    // Set by the owner; read only by debug output.
    hyString::IString name;

protected:
    // The other is of this object's own class. By identity, unless a class knows better.
    virtual int doCompare(const Material& other) const;

    void emitModified() { sigModified.send(this); }
};

} // namespace zoMAT
