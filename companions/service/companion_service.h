#pragma once
// The companion service's work: it serves "Kelvra_Win" for the users' programs and carries
// out what each request, checked against its sender, asks for.
#include <memory>

namespace menuvo::service {

struct ServiceState;

class CompanionService {
 public:
  // Serves the endpoint; null when it cannot (the name is taken, no pipe).
  static std::unique_ptr<CompanionService> Start();
  // Stops serving; a request being carried out is finished first.
  ~CompanionService();
  CompanionService(const CompanionService&) = delete;
  CompanionService& operator=(const CompanionService&) = delete;

 private:
  CompanionService();
  std::unique_ptr<ServiceState> state_;
};

}  // namespace menuvo::service
