/*
 * Turns a typed byte into an action and carries it out on the shared viewerState. commandForKey()
 * only decides and touches no state; onKeyboard() acts on its answer, updating GL as well for a
 * blend pair. Except for quitting, control then reaches the redraw request.
 */
#include "input/keyboard.h"

#include <GL/glut.h>

#include <cstddef>
#include <cstdlib>

#include "core/blend_pairs.h"
#include "core/blend_state.h"
#include "core/help_text.h"
#include "core/viewer_state.h"

namespace tintpair {

namespace {

constexpr unsigned char kEscapeKey = 27;

}  // namespace

KeyCommand commandForKey(unsigned char key)
{
    KeyCommand command;
    // The table comes first, so a pair's key would win over the fixed keys tested below.
    for (std::size_t i = 0; i < kBlendPairCount; ++i) {
        if (kBlendPairs.at(i).key == key) {
            command.action = KeyAction::Blend;
            command.blendIndex = i;
            return command;
        }
    }
    if (key == kEscapeKey) {
        command.action = KeyAction::Quit;
    } else if (key == 'T' || key == 't') {
        command.action = KeyAction::ToggleOrder;
    } else if (key == 'h') {
        command.action = KeyAction::Help;
    }
    return command;
}

void toggleOrder(ViewerState& state)
{
    state.leftFirst = !state.leftFirst;
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/)
{
    const KeyCommand command = commandForKey(key);
    switch (command.action) {
    case KeyAction::Quit:
        // Does not return, so control cannot fall into the Blend case.
        std::exit(0);
    case KeyAction::Blend: {
        const BlendPair& pair = kBlendPairs.at(command.blendIndex);
        // The recorded pair and GL's own are set together, so that they stay the same.
        setBlendFunc(viewerState.blend, pair.source, pair.destination);
        glBlendFunc(pair.source, pair.destination);
        printLine(pair.echo);
        break;
    }
    case KeyAction::ToggleOrder:
        toggleOrder(viewerState);
        break;
    case KeyAction::Help:
        printHelp();
        break;
    case KeyAction::None:
        break;
    }
    // Every key that returns asks for a frame, even one with no action.
    glutPostRedisplay();
}

}  // namespace tintpair
