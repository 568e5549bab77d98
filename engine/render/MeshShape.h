#pragma once

namespace engine {

// The simple solids a MeshRenderer draws, each of unit size centred on its object
// (scaled by the transform): Box 1 x 1 x 1; Quad a 1 x 1 plane on x-z facing up; Cylinder
// of diameter 1 and height 1 along y; Sphere of diameter 1; Wedge a ramp on a 1 x 1 base
// rising from the front (-z) edge at the bottom to the back (+z) edge at the top; Cone of
// base diameter 1 and height 1 along y, its point up (spikes, saw teeth, a knife's tip).
enum class MeshShape { Box = 0, Quad = 1, Cylinder = 2, Sphere = 3, Wedge = 4, Cone = 5 };

}  // namespace engine
