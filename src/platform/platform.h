// The seams that stand in for DOS, the BIOS and the PC hardware. They are installed once
// at start-up (tests install their own); everything else reaches the platform through
// these references only.
#pragma once

namespace quillon {

class Display;
class Keyboard;
class Clock;
class ControlPort;
class Printers;
class I2cAdapter;

struct Platform {
    Display* display = nullptr;
    Keyboard* keyboard = nullptr;
    Clock* clock = nullptr;
    ControlPort* control_port = nullptr;
    Printers* printers = nullptr;
    // When set, the bus operations go to this adapter as whole transfers instead of being
    // clocked out bit by bit on control_port.
    I2cAdapter* i2c_adapter = nullptr;
};

// The installed platform. Each accessor requires its seam to be installed.
Platform& platform();
Display& display();
Keyboard& keyboard();
Clock& clock();
Printers& printers();

// Installs a whole platform; returns the previous one.
Platform install_platform(const Platform& p);

}  // namespace quillon
