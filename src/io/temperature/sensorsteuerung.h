#pragma once
// The sensor software beside the temperature input: the sensor scripts it restarts from
// the thermometer, and the DigiTemp polling it starts and stops with the source.
// Digitemp is the one; until the owner hands it over, nothing runs.
namespace sudlino {

class Sensorsteuerung {
public:
    // The script started last, if any.
    virtual void SensorbatchNeustart() = 0;
    // The polling timer started, stopped; one poll right after the current event.
    virtual void Neustart() = 0;
    virtual void Stopp() = 0;
    virtual void AbfrageGleich() = 0;

protected:
    ~Sensorsteuerung() = default;
};

}  // namespace sudlino
