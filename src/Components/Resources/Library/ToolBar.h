// The description of a toolbar. What positions and spacings mean is up to whoever draws it.
#pragma once

#include "Keel/Linear/Point.h"
#include "Resources/Library/ImageSet.h"
#include "Resources/Library/NameMap.h"

namespace zoRES {

// The value is passed up by each derived constructor and has no setter, so it tells which of the
// two item classes an object is without a cast.
enum class ToolBarItemType { Button = 0, Pullout = 1 };

// What buttons and pullouts share. Name, type and image set are fixed at construction. Items are
// reference counted, so a toolbar, a pullout and a caller can hold the same one.
class ToolBarItemBase : public hy::ReferenceCount {
public:
    ToolBarItemBase(std::string name, ToolBarItemType type, hy::Reference<ImageSet> imageSet)
        : m_name(std::move(name)), m_type(type), m_imageSet(std::move(imageSet))
    {}

    const std::string& name() const { return m_name; }
    ToolBarItemType type() const { return m_type; }
    // May be null.
    hy::Reference<ImageSet> imageSet() const { return m_imageSet; }

private:
    std::string m_name;
    ToolBarItemType m_type;
    hy::Reference<ImageSet> m_imageSet;
};

class ToolBarItem : public ToolBarItemBase {
public:
    ToolBarItem(std::string name, hy::Reference<ImageSet> imageSet, std::string cmd)
        : ToolBarItemBase(std::move(name), ToolBarItemType::Button, std::move(imageSet)),
          m_cmd(std::move(cmd))
    {}

    const std::string& cmd() const { return m_cmd; }
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }

private:
    std::string m_cmd;
    int m_priority = 0;
};

// An item that holds further items. The list type would take nested pullouts, but
// createToolBarPulloutItem() collects plain ToolBarItems only, so described pullouts are one level
// deep.
class ToolBarPulloutItem : public ToolBarItemBase {
public:
    ToolBarPulloutItem(std::string name, hy::Reference<ImageSet> imageSet,
                       List<ToolBarItemBase> items)
        : ToolBarItemBase(std::move(name), ToolBarItemType::Pullout, std::move(imageSet)),
          m_items(std::move(items))
    {}

    const List<ToolBarItemBase>& items() const { return m_items; }
    const std::string& affordanceImageSet() const { return m_affordanceImageSet; }
    const hyLinear::Vector2& affordanceOffset() const { return m_affordanceOffset; }
    bool radioMode() const { return m_radioMode; }

    void setAffordanceImageSet(std::string name) { m_affordanceImageSet = std::move(name); }
    void setAffordanceOffset(const hyLinear::Vector2& offset) { m_affordanceOffset = offset; }
    void setRadioMode(bool radioMode) { m_radioMode = radioMode; }

private:
    List<ToolBarItemBase> m_items;
    // A name only, unlike the item's own image set, which is held as an object. Nothing here
    // checks that a set of that name exists.
    std::string m_affordanceImageSet;
    hyLinear::Vector2 m_affordanceOffset{0, 0};
    bool m_radioMode = false;
};

// Name and items are fixed at construction, the layout is filled in through setters. asMap() files
// a toolbar under name(), and as the name has no setter, the key can't drift away from the object.
class ToolBar : public hy::ReferenceCount {
public:
    enum class Orientation { Horizontal = 0, Vertical = 1 };
    enum class CoordinateSystem { TopLeft = 0, BottomLeft = 1 };

    ToolBar(std::string name, std::string imageLib, List<ToolBarItemBase> items)
        : m_name(std::move(name)), m_items(std::move(items)), m_imageLib(std::move(imageLib))
    {}

    const std::string& name() const { return m_name; }
    const List<ToolBarItemBase>& items() const { return m_items; }
    Orientation orientation() const { return m_orientation; }
    CoordinateSystem coordinateSystem() const { return m_coordinateSystem; }
    const hyLinear::Point2& position() const { return m_position; }
    double spacing() const { return m_spacing; }
    const std::string& imageLib() const { return m_imageLib; }
    const std::string& defaultItem() const { return m_defaultItem; }
    const std::string& backgroundImage() const { return m_backgroundImage; }
    const hyLinear::Vector2& backgroundOffset() const { return m_backgroundOffset; }

    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    void setCoordinateSystem(CoordinateSystem system) { m_coordinateSystem = system; }
    void setPosition(const hyLinear::Point2& position) { m_position = position; }
    void setSpacing(double spacing) { m_spacing = spacing; }
    // createToolBar() passes this name to the constructor instead, so it is the one setter that
    // the Lua reader doesn't call.
    void setImageLib(std::string name) { m_imageLib = std::move(name); }
    void setDefaultItem(std::string name) { m_defaultItem = std::move(name); }
    void setBackgroundImage(std::string name) { m_backgroundImage = std::move(name); }
    void setBackgroundOffset(const hyLinear::Vector2& offset) { m_backgroundOffset = offset; }

private:
    std::string m_name;
    List<ToolBarItemBase> m_items;
    Orientation m_orientation = Orientation::Horizontal;
    // Holds only for a toolbar built directly in C++. createToolBar() sets the system each time
    // and chooses BottomLeft for any text but "topLeft".
    CoordinateSystem m_coordinateSystem = CoordinateSystem::TopLeft;
    hyLinear::Point2 m_position{0, 0};
    // Fractions are possible from C++ only, as the Lua reader fetches the spacing as an int.
    double m_spacing = 0;
    // Kept as text and not resolved here, so a toolbar can be described before, or without, the
    // image library that it names.
    std::string m_imageLib;
    std::string m_defaultItem;
    std::string m_backgroundImage;
    hyLinear::Vector2 m_backgroundOffset{0, 0};
};

} // namespace zoRES
