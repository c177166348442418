#pragma once
// The Screen's members for the popups a library runs in loops of its own
// (the option fields' popup list), beside the ones of screen_object.cpp:
// Cursor(x, y) puts the mouse pointer at a screen point; Input(kind, ...)
// queues what the user does next, for whichever loop takes it: 'key', vk;
// 'down', 'up', 'rdown', 'move', x, y (the mouse at a screen point, outside
// any popup); 'held' and 'free' (the left button kept down or let go, as
// the popup finds it when it opens); 'menu', n (entry n of the popup menu
// the option popup opens next, once it has been shown). Popup() gives the option popup list's
// window as it was last placed ({shown, left, top, right, bottom, scroll});
// PopupPixel(x, y) the colour its image shows at a client point (-1 where
// nothing was painted); PopupInk(top, bottom) how many pixels of those
// client rows are drawn in neither the window's nor the selection's colour.

namespace mavo::host {

class HostObject;

void AddScreenPopupMembers(HostObject& screen);

}  // namespace mavo::host
