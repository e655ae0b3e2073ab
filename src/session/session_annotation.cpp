// What this node does to the annotation objects in the registry.

#include "platform/conference/requests.h"
#include "session/registry_objects.h"
#include "session/session.h"
#include "session/session_log.h"

namespace {

// Longest name that CreateRootKey asks for. The suffix has 13 characters, so a session key name of
// up to 498 keeps it whole (498 + 13 = 511); with a longer one the end is cut off.
constexpr std::size_t kMaxKeyNameLength = 511;

}  // namespace

SsErrorCode CSsSession::OnAnnoBegin(bool bClear) {
    const std::lock_guard lock(m_lock);
    const SsErrorCode ret = CreateRootKey();
    if (ret != VC_OK) SS_WARN("=== CSsSession::OnAnnoBegin CreateRootKey Error!");
    // Comes after CreateRootKey because ClearAnnotList does nothing without a root key.
    if (bClear) ClearAnnotList();
    return ret;
}

SsErrorCode CSsSession::OnAnnoEnd(bool bClear) {
    const std::lock_guard lock(m_lock);
    if (bClear) ClearAnnotList();
    return VC_OK;
}

MC_Ref<MC_Reg_Edit> CSsSession::CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) {
    const std::string name = SsAnnotName(dwPageID, dwAnnoID);
    // Held over both the lookup and the creation, so that two calls for the same page and id
    // cannot each register an object: the second gets the object of the first.
    const std::lock_guard lock(m_lock);
    if (!m_pRootKey) return nullptr;
    if (auto pEdit = FindAnnotEdit(name)) {
        SS_DETAIL("=== CSsSession::CreateAnnotEdit. Annotation has been exist, ID:" << dwAnnoID);
        return pEdit;
    }
    return CreateRegObject(*m_pRootKey, name);
}

MC_Ref<MC_Reg_Edit> CSsSession::GetAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) {
    const std::lock_guard lock(m_lock);
    return FindAnnotEdit(SsAnnotName(dwPageID, dwAnnoID));
}

SsErrorCode CSsSession::DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) {
    const std::lock_guard lock(m_lock);
    const auto pEdit = FindAnnotEdit(SsAnnotName(dwPageID, dwAnnoID));
    if (!pEdit) return SS_ERR_INVALIDPARAM;
    DeleteRegObject(*pEdit);
    return VC_OK;
}

void CSsSession::SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                              std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) {
    // The lock is held only inside GetAnnotEdit; the returned reference keeps the object for the
    // request. Data for an object whose id is still 0 is dropped, not kept for later, since the
    // request names the object by its id alone.
    const auto pEdit = GetAnnotEdit(dwPageID, dwAnnoID);
    if (!pEdit || pEdit->get_obj_id() == 0 || !pData || dwLen == 0) return;
    if (imcc_edit_update_request(get_conference_handle(), pEdit->get_data_priority(), 0, pEdit->get_obj_id(),
                                 dwBegin, dwEnd, pData, dwLen) != MC_OK) {
        SS_ERROR("=== CSsSession::SendEditData imcc_edit_update_request failed!!");
    }
}

SsErrorCode CSsSession::CreateRootKey() {
    if (!m_pVezo) return SS_ERR_FAILED;
    if (m_pRootKey) return VC_OK;
    if (!get_session_key()) return SS_ERR_FAILED;

    const std::string name = (std::string(get_session_key()->get_key_name()) + SS_ANNOT_ROOT_KEY_SUFFIX)
                                 .substr(0, kMaxKeyNameLength);
    // The conference may know the key already, so it is asked first. A new key starts with id 0,
    // which HandleRegKeyCfm or HandleRegKeyInd replaces with the assigned one.
    m_pRootKey = m_pVezo->get_key(name);
    if (m_pRootKey) {
        SS_INFO("=== CSsSession::CreateRootKey Annotation Root Key has been existed!");
    } else {
        m_pRootKey = m_pVezo->create_key(name, 0);
        if (imcc_registry_register_key_request(get_conference_handle(), name.c_str(),
                                               m_pRootKey->get_key_attr()) != MC_OK) {
            SS_ERROR("CSsSession::CreateRootKey imcc_registry_register_key_request failed!!");
        }
    }
    m_pRootKey->set_session(this);
    return VC_OK;
}

// Needs no test of m_pVezo, because the root key is set only where there is a conference. An
// object of that name which is not a CSsSeObjEdit counts as not found.
MC_Ref<MC_Reg_Edit> CSsSession::FindAnnotEdit(const std::string& name) const {
    if (!m_pRootKey) return nullptr;
    return mc_add_ref(dynamic_cast<CSsSeObjEdit*>(m_pVezo->get_object(m_pRootKey->get_key_id(), name).get()));
}

// The object stays, with id 0, even when the request is refused. It is listed once it is announced back.
MC_Ref<MC_Reg_Edit> CSsSession::CreateRegObject(MC_Reg_Key& key, const std::string& name) {
    _tag_reg_object record{.type = MC_REG_OBJECT_EDIT};
    name.copy(record.name, sizeof record.name - 1);
    auto pEdit = CSsSeObjEdit::Create(key, record);

    const _tag_reg_object* const pRecord = pEdit->get_obj_attr();
    const int iErr = imcc_registry_register_obj_request(get_conference_handle(), key.get_key_name(),
                                                        key.get_key_id(), 1, &pRecord);
    SS_STEP(kAnnoCreateSteps, 13, "register annotation",
            "iErr:" << iErr << ", Name:" << name << ", Type:edit, KeyName:" << key.get_key_name()
                    << ", pKey:" << &key);
    return pEdit;
}

// Takes the object out of this node's copy at once, without waiting for an answer and even when
// the request is refused. The caller must hold a reference, since the key gives up its own. An
// object without a parent key has been removed already.
void CSsSession::DeleteRegObject(MC_Reg_Object& object) {
    const auto pKey = object.get_parent_key();
    if (!pKey) return;
    if (imcc_registry_delete_obj_request(get_conference_handle(), pKey->get_key_name(), pKey->get_key_id(),
                                         object.get_obj_name(), object.get_obj_id()) != MC_OK) {
        SS_ERROR("CSsSession::DeleteRegObject imcc_registry_delete_obj_request failed!!");
    }
    pKey->remove_child_object(&object);
}

// The list holds annotations of other nodes as well, so their deletion is requested too. Ids whose
// object has gone are passed over: with 12 and 15 listed and 12 already deleted, one request goes
// out, for 15.
void CSsSession::ClearAnnotList() {
    if (!m_pRootKey) return;
    for (const std::uint32_t dwObjectID : m_lstAnnotId) {
        if (const auto pObject = m_pRootKey->get_child_object(dwObjectID)) DeleteRegObject(*pObject);
    }
    m_lstAnnotId.clear();
}

void CSsSession::ListAnnot(const MC_Reg_Object& object) {
    // An id of 0 is not assigned yet, and ClearAnnotList, which looks objects up by id, could do
    // nothing with it.
    if (object.get_obj_id() != 0) m_lstAnnotId.push_back(object.get_obj_id());
}
