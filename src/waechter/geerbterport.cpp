/*
 * Wraps another Parallelport so that opening the port yields a duplicate of a descriptor handed in
 * from outside, while the wrapped object still does the listing, the data writes and the access by
 * address.
 */
#include "waechter/geerbterport.h"

#include <fcntl.h>
#include <unistd.h>

namespace sudlino {

namespace {

class GeerbterPort : public Parallelport {
public:
    GeerbterPort(int descriptor, std::unique_ptr<Parallelport> system)
        : descriptor_(descriptor), system_(std::move(system)) {}
    std::vector<Geraet> geraete() override { return system_->geraete(); }
    // The path is ignored. schliessen() closes only this duplicate, so descriptor_ survives each
    // close and the port can be opened again.
    int oeffnen(const std::string&) override { return ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0); }
    bool datenSchreiben(int fd, uint8_t byte) override { return system_->datenSchreiben(fd, byte); }
    void schliessen(int fd) override { ::close(fd); }
    bool zugriff(int adresse) override { return system_->zugriff(adresse); }
    void ausgeben(int adresse, uint8_t byte) override { system_->ausgeben(adresse, byte); }

private:
    int descriptor_;
    std::unique_ptr<Parallelport> system_;
};

}  // namespace

std::unique_ptr<Parallelport> geerbterParallelport(int descriptor, std::unique_ptr<Parallelport> system) {
    return std::make_unique<GeerbterPort>(descriptor, std::move(system));
}

}  // namespace sudlino
