// What the conference says of its registry: applied to this node's copy, and passed on to the component.

#include <string_view>

#include "screenshare/component.h"
#include "session/registry_objects.h"
#include "session/session.h"
#include "session/session_log.h"
#include "util/archive.h"

namespace {

// An object without a parent key has left the registry already. The caller must hold a reference,
// as the key gives up its own here.
void RemoveObject(MC_Reg_Object& object) {
    if (const auto pKey = object.get_parent_key()) pKey->remove_child_object(&object);
}

}  // namespace

// The casts rest on the id alone, which must fit the type of msg. The handlers for keys and
// objects use m_pVezo untested; on_session_msg has checked it. Confirmations of a retrieval change
// nothing and are only logged.
void CSsSession::HandleRegistryMsg(std::uint32_t dwMsgID, const MC_Message& msg) {
    switch (dwMsgID) {
        case MC_MSG_REG_REGISTER_KEY_CFM:
            return HandleRegKeyCfm(static_cast<const MC_Msg_Reg_Key&>(msg));
        case MC_MSG_REG_REGISTER_KEY_IND:
            return HandleRegKeyInd(static_cast<const MC_Msg_Reg_Key&>(msg));
        case MC_MSG_REG_RETRIEVE_KEY_CFM: {
            const auto& key = static_cast<const MC_Msg_Reg_Key&>(msg);
            return SS_T120(MC_TRACE_NORMAL, "CSsSession::on_session_msg... retrieved key:"
                                                << key.key_name << ", id:" << key.key_id
                                                << ", result:" << key.result);
        }
        case MC_MSG_REG_DELETE_KEY_IND:
            return HandleDeleteKeyInd(static_cast<const MC_Msg_Reg_Key&>(msg));
        case MC_MSG_REG_REGISTER_OBJ_CFM:
            return HandleRegObjCfm(static_cast<const MC_Msg_Reg_Objects&>(msg));
        case MC_MSG_REG_REGISTER_OBJ_IND:
            return HandleRegObjInd(static_cast<const MC_Msg_Reg_Objects&>(msg));
        case MC_MSG_REG_RETRIEVE_OBJ_CFM:
            return SS_T120(MC_TRACE_NORMAL, "CSsSession::on_session_msg... retrieved objects");
        case MC_MSG_REG_DELETE_OBJ_IND:
            return HandleDeleteObjInd(static_cast<const MC_Msg_Reg_Delete_Object&>(msg));
        default:
            return;
    }
}

// ---- Keys

void CSsSession::HandleRegKeyCfm(const MC_Msg_Reg_Key& msg) {
    const std::lock_guard lock(m_lock);
    const auto pKey = m_pVezo->get_key(msg.key_name);
    if (!pKey) return;
    // MC_ERR_KEY_EXISTS counts as success: the key is in the registry, whoever registered it, and
    // the id in the message is taken for it. Any other error takes back the key that CreateRootKey
    // had entered in advance.
    if (msg.result != MC_OK && msg.result != MC_ERR_KEY_EXISTS) return RemoveKey(*pKey);
    if (pKey->get_key_id() == 0) pKey->on_register_key_cfm(msg.key_id);
}

void CSsSession::HandleRegKeyInd(const MC_Msg_Reg_Key& msg) {
    const std::lock_guard lock(m_lock);
    // A known key is not created twice. Only a missing id is filled in, so the confirmation and
    // the indication may come in either order.
    if (const auto pKnown = m_pVezo->get_key(msg.key_name)) {
        if (pKnown->get_key_id() == 0) pKnown->on_register_key_cfm(msg.key_id);
        return;
    }
    auto pKey = m_pVezo->create_key(msg.key_name, msg.key_id);
    pKey->set_key_attr(msg.attributes);
    // Adopts an annotation key that another node registered, so that annotations can be received
    // before this node calls OnAnnoBegin. CreateRootKey then finds m_pRootKey set and registers
    // nothing.
    if (!m_pRootKey && msg.key_name.find(SS_ANNOT_ROOT_KEY_SUFFIX) != std::string::npos) {
        m_pRootKey = std::move(pKey);
    }
}

void CSsSession::HandleDeleteKeyInd(const MC_Msg_Reg_Key& msg) {
    const std::lock_guard lock(m_lock);
    if (const auto pKey = m_pVezo->get_key(msg.key_name, msg.key_id)) RemoveKey(*pKey);
}

// The root key may be this one, or lie below it.
void CSsSession::RemoveKey(MC_Reg_Key& key) {
    if (const auto pParent = key.get_parent_key()) pParent->remove_child_key(&key);
    // After the removal, a root key without a parent is no longer in the registry. Forgetting it
    // lets CreateRootKey make a new one, and the listed ids go too because they belonged to
    // objects under the old key.
    if (m_pRootKey && !m_pRootKey->get_parent_key()) {
        m_pRootKey.reset();
        m_lstAnnotId.clear();
    }
}

// ---- Objects

void CSsSession::HandleRegObjCfm(const MC_Msg_Reg_Objects& msg) {
    const std::lock_guard lock(m_lock);
    for (const MC_Msg_Reg_Objects::Entry& entry : msg.objects) {
        const auto pObject = m_pVezo->get_object(msg.key_id, entry.object.name);
        if (!pObject) continue;
        // Each entry has its own result. With MC_OK, MC_ERR_OBJECT_EXISTS and some other error in
        // one message, the first two objects take their ids if they still had 0, and the third is
        // taken out of this node's copy.
        if (entry.result != MC_OK && entry.result != MC_ERR_OBJECT_EXISTS) {
            RemoveObject(*pObject);
        } else if (pObject->get_obj_id() == 0) {
            pObject->on_register_object_cfm(entry.object.id);
        }
    }
}

// An object that is known already is this node's own, announced back.
void CSsSession::HandleRegObjInd(const MC_Msg_Reg_Objects& msg) {
    for (const MC_Msg_Reg_Objects::Entry& entry : msg.objects) {
        std::unique_lock lock(m_lock);
        if (const auto pOwn = m_pVezo->get_object(msg.key_id, entry.object.name)) {
            // OnRegAnnot locks m_lock itself and calls the component, so the lock must go first:
            // std::mutex cannot be taken twice by one thread. pOwn keeps the object meanwhile.
            // AddPeerObject, in contrast, needs the lock held.
            lock.unlock();
            OnRegAnnot(*pOwn);
        } else {
            AddPeerObject(msg.key_id, entry.object);
        }
    }
}

void CSsSession::AddPeerObject(std::uint16_t wKeyID, const _tag_reg_object& record) {
    const auto pKey = m_pVezo->get_key(wKeyID);
    if (!pKey) return SS_ERROR("=== CSsSession::HandleRegObjInd. Null Parent Key!");

    // The order of the tests matters, since an annotation is an edit object too and would match
    // the next branch. It does land there while no root key is known; it is then kept but not
    // listed, so ClearAnnotList leaves it alone.
    if (m_pRootKey && SsAnnotOf(record)) {
        SS_STEP(kAnnoReceiveOutline, 1, "receive annotation ID", "Name:" << record.name);
        SS_STEP(kAnnoReceiveSteps, 1, "receive annotation ID", "Name:" << record.name);
        ListAnnot(*CSsSeObjEdit::Create(*m_pRootKey, record));
        SS_STEP(kAnnoReceiveSteps, 2, "add to annotation list", "ID:" << record.id);
    } else if (record.type == MC_REG_OBJECT_EDIT) {
        CSsSeObjEdit::Create(*pKey, record);
    } else if (SsIsPrivateChannel(record)) {
        // Only noted here; the channel is joined when JoinPrivateChannel is called.
        m_nPrivateCodeChannel.nChannelId = record.base_channel_id;
    }
}

void CSsSession::OnRegAnnot(MC_Reg_Object& object) {
    const auto annot = SsAnnotOf(*object.get_obj_attr());
    if (!annot) return;
    SS_STEP(kAnnoCreateSteps, 14, "receive register annotation Cfm",
            "Name:" << object.get_obj_name() << ", ID:" << object.get_obj_id());
    {
        // Listed first, so that an annotation that ends during the call below takes the object with it.
        const std::lock_guard lock(m_lock);
        ListAnnot(object);
    }
    CMufArchive archive;
    if (const CtrlCall ctrl{*this}) ctrl->HandleAnnoAdd(&object, annot->dwAnnoID, &archive, annot->bLaser);
}

void CSsSession::HandleDeleteObjInd(const MC_Msg_Reg_Delete_Object& msg) {
    // This node's own deletion comes back too, and must not find the object between request and removal.
    std::unique_lock lock(m_lock);
    const auto pObject = m_pVezo->get_object(msg.object_id);
    lock.unlock();
    if (!pObject) return;
    if (std::string_view(pObject->get_obj_name()).empty()) {
        SS_ERROR("=== CSsSession::handle_msg_reg_delete_obj_ind. Name is null!");
    }
    const auto annot = SsAnnotOf(*pObject->get_obj_attr());
    // The component is told before the object leaves its key, so GetAnnotEdit can still find it
    // during the call. Objects that are neither annotation nor laser pointer are removed without a
    // call.
    if (const CtrlCall ctrl{*this}; ctrl && annot) {
        SS_CHECK(ctrl->HandleEditDelete(annot->dwAnnoID, annot->bLaser),
                 "CSsSession::HandleDeleteObjInd()... DeleteAnnot failed. annot_id = " << annot->dwAnnoID
                                                                                       << ",ret:");
    }
    RemoveObject(*pObject);
}

void CSsSession::HandleEditUpdateInd(const MC_Msg_Edit_Update& msg) {
    const auto pEdit = m_pVezo ? m_pVezo->get_edit(msg.object_id) : nullptr;
    const auto dwLen = static_cast<std::uint32_t>(msg.data.size());
    SS_STEP(kAnnoReceiveOutline, 2, "receive annotation data", "ID:" << msg.object_id << ", Len:" << dwLen);
    SS_STEP(kAnnoReceiveSteps, 3, "receive annotation data",
            "ID:" << msg.object_id << ", Len:" << dwLen << ", pEdit:" << pEdit << ", pVezo:" << m_pVezo);

    // Remains the result, for the log only, when the object is unknown or the component is
    // detached; the data is then dropped.
    SsErrorCode ret = SS_ERR_INVALIDSTATE;
    if (const CtrlCall ctrl{*this}; ctrl && pEdit) {
        SS_STEP(kAnnoReceiveSteps, 4, "notify to Handle", "Name:" << pEdit->get_obj_name());
        ret = ctrl->HandleEditUpdate(pEdit->get_obj_name(), msg.data.data(), dwLen);
    }
    SS_STEP(kAnnoReceiveSteps, 8, "handle annotation data end", "Ret:" << ret);
}
