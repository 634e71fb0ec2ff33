/*
 * Turns the geometry's offsets and widget sizes into screen rectangles around the car.
 * LayOutCarPanel works from its arguments alone, so the invariant check can call it again and
 * compare, while PlaceCarPanel stores the result in the simulation.
 */
#include "screensaver/simulation/car_panel.h"

namespace tavrel {

CarPanel LayOutCarPanel(const SimulationGeometry& g, int32_t car_top) {
  const int32_t left = g.car_left;
  CarPanel panel;
  for (int i = 0; i < kFloors; ++i) {
    // The extra pixel is the gap between labels: with a width of 12, label 2 starts 26 pixels
    // right of label 0.
    panel.ElvFloorLbl[i] = {left + g.floor_label_left + i * (g.floor_label.width + 1),
                            car_top + g.floor_label_top, g.floor_label.width, g.floor_label.height};
  }
  panel.ElvUpBtn = {left + g.lamp_left, car_top + g.lamp_top, g.lamp_button.width, g.lamp_button.height};
  // Both lamps take BitBtn1's size: the down template is never consulted here.
  panel.ElvDownBtn = {panel.ElvUpBtn.left + panel.ElvUpBtn.width + 3, car_top + g.lamp_top,
                      g.lamp_button.width, g.lamp_button.height};
  // Measured from the car's right and bottom edges, so the 5 pixel margin holds for every car
  // size.
  panel.LblKyakuCount = {left + g.car.width - g.kyaku_count.width - 5,
                         car_top + g.car.height - g.kyaku_count.height - 5, g.kyaku_count.width,
                         g.kyaku_count.height};
  panel.LblElvManin = {left + g.manin_left, car_top + g.car.height - g.elv_manin.height - 7,
                       g.elv_manin.width, g.elv_manin.height};
  return panel;
}

void PlaceCarPanel(Simulation& sim) { sim.Panel = LayOutCarPanel(sim.geometry, sim.CarTop); }

}  // namespace tavrel
