#include "Toolpath/Operations/ToolpathPlacement.h"

namespace zoTLP {

void FlattenToolpathGroups::iterate(QZFlow::Output<Toolpath> out)
{
    while (!atEnd() && input()->empty())
        ++input();
    if (atEnd())
        return;

    ToolpathGroup group = input().take();
    for (Toolpath& toolpath : group) {
        toolpath.metadata.layer = group.layer;
        *out++ = std::move(toolpath);
    }
    ++input();
}

TransformToolpaths::TransformToolpaths(float x, float y, float z)
    : FunctionAlgorithm([x, y, z](Toolpath toolpath) {
          toolpath.translate(x, y, z);
          return toolpath;
      })
{}

BumpFirstLayer::BumpFirstLayer(float zbump)
    : FunctionAlgorithm([zbump](Toolpath toolpath) {
          if (toolpath.isZBump())
              toolpath.translate(0, 0, zbump);
          return toolpath;
      })
{}

} // namespace zoTLP
