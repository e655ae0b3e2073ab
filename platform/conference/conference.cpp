#include "platform/conference/conference.h"

#include "platform/conference/client/client.h"

using conference::Kind;

MC_Conference::MC_Conference() : client_(std::make_shared<conference::Client>()) {}

MC_Conference::~MC_Conference() {
    disconnect();
}

std::error_code MC_Conference::connect(const std::string& socket_path, MC_Conference_Sink& sink) {
    return client_->Connect(socket_path, sink);
}

void MC_Conference::disconnect() {
    client_->Disconnect();
    // The objects' code may lie in a component that is about to be unloaded.
    if (const auto key = get_key(conference::kSessionKeyName)) key->remove_children();
}

std::uint32_t MC_Conference::get_node_id() const {
    return client_->identity().node;
}

std::uint32_t MC_Conference::get_top_ms_node_id() const {
    return client_->identity().media_server_node;
}

std::uint32_t MC_Conference::get_conference_id() const {
    return client_->identity().conference;
}

std::optional<_tag_vezo_user_record> MC_Conference::get_user_record(std::uint32_t node_id) const {
    return client_->FindUser(node_id);
}

int MC_Conference::request_token() {
    return client_->Request({.kind = Kind::kRequestToken});
}

int MC_Conference::release_token() {
    return client_->Request({.kind = Kind::kReleaseToken});
}
