#ifndef TINTPAIR_HARNESS_MODEL_CLI_H
#define TINTPAIR_HARNESS_MODEL_CLI_H

// What the model tool's commands share (blend_model_cli.cpp holds its
// main and the window tests' commands, model_cli_states.cpp the page's
// workbench states).

#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/colour.h"
#include "json/json_writer.h"

namespace harness::cli {

using Args = std::vector<std::string>;

double number(const std::string& text);
int whole(const std::string& text);

void writeRgb(tintpair::json::Writer& out, Rgb c);
void writeRgba(tintpair::json::Writer& out, const Rgba& c);

// The factors and equations with their names, and which factors WebGL 1
// takes as a destination.
void factors(const Args& args);
// States, one a line on standard input, as words NAME=VALUE:
//   pair=KEY order=left|right la=ALPHA ra=ALPHA
//   src=FACTOR dst=FACTOR srca=FACTOR dsta=FACTOR eq=EQUATION
//   const=R,G,B,A left=R,G,B right=R,G,B bg=R,G,B alpha=0|1
// each optional (the start's, the pair's factors where no factor is given,
// srca and dsta those of src and dst); for each, the colours the frame
// should have and each region's last blend.
void states(const Args& args);

}  // namespace harness::cli

#endif
