// Tags that whoever draws an item puts on it, and that render passes and hit tests filter by.
#pragma once

namespace zoSupport {

enum class ItemTag { ModelError, BedElement };

// A mesh that needs repair.
constexpr ItemTag VDTModelErrorTag = ItemTag::ModelError;
// A piece of the printer's bed or build volume.
constexpr ItemTag VDTBedElementTag = ItemTag::BedElement;

} // namespace zoSupport
