#pragma once
// The compact text a building is authored in, one command a line ('#' starts
// a comment). Parts are written in the order of their lines.
//
//   seed N                    choices below (symmetric turns, bake) follow it
//   bake node|baked|split|mixed
//                             how later placeholders carry their turn: in the
//                             node, in the vertices, tilt in the vertices and
//                             heading in the node, or a seeded mix (default)
//   generator universal | brick_wall KIND | building KIND
//                             which generator builds the model (before any
//                             block); the other two place one kind only, and
//                             the building generator has no hull
//   collider                  the house collider: one hull box per shape
//   trigger MARGIN            the house trigger: a box around everything
//   tmp NAME X Y Z SX SY SZ   an auxiliary box "tmp_NAME"
//   house x= z= y= turn= modules=NXxNZ storeys= facade= ground= podium= pergola=yes|no
//         inner=yes|no
//                             4 m modules; facade letters go round the walls:
//                             W large wall, S two small walls, N window (small
//                             wall, glass, window), G four glass panes, . open;
//                             ground= is the facade of the first podium=
//                             storeys (default 1); inner=yes
//                             adds walls across the inside round the middle
//                             modules
//   block KIND X Y Z EX EY EZ [bake=..] [name=..]
//                             one placeholder: KIND is base, beams, glass,
//                             small_wall, large_wall or window; centre and
//                             Euler angles in degrees
//   row KIND X Y Z EX EY EZ n=AxBxC step=.. step2=.. step3=.. turn=.. bake=..
//                             A x B x C copies; steps are "dx,dy,dz", by
//                             default one block length, height and depth along
//                             the turned block; turn= heads the whole row
//   ring KIND X Y Z n= radius= from= to= layers= rise= stagger=yes tilt=EX,EZ
//                             courses round a circle (n blocks to a full one),
//                             or an arc from one heading to another
//   roof KIND X Y Z length= rows= pitch=|span= turn=
//                             a gable roof on the height Y, ridge along X;
//                             span= sets the pitch that puts its feet so far apart
//
// A turn the generator cannot tell apart (a sloped block) is written in the
// node, where the generator keeps it.
#include <stdexcept>
#include <string>

#include "building_parts.h"

namespace bf::author {

struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws DescriptionError("line N: ...") on the first fault.
BuildingParts layOut(const std::string& text);

}  // namespace bf::author
