#!/usr/bin/env bash
# The shop in the game's window, by scripted input: a new player's first session up to
# home (the touches of first-session-shots.sh), then the shop opened from the coins
# counter's "+" in its compact form, its extended form through the more-offers tile
# (scrolled to the coin packs), a coin pack bought through the sandbox store's purchase
# dialog, the confirmation and the coins counted up; then the game started again on the
# same data folder, with the coins and the purchase read back from the saved store.
# The player is below the battle pass's opening level here, so no golden-pass tile shows;
# battle-pass-shots.sh takes the shop with that tile.
# Usage: shop-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the purchase was not saved once. Under Xvfb when there
# is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" shop-shots "$@"

# After the first session to home:
shop=(
  --shot "$out/01-home-coins.png@3825"
  # The "+" of the coins counter opens the shop on its compact panel.
  --tap 490,80@3830 --shot "$out/02-shop-compact.png@3880" --expect "Shop@3880"
  # The more-offers tile opens the extended panel; a swipe brings the coin packs in.
  --tap 463,796@3890 --shot "$out/03-shop-extended.png@3930" --expect "Diner Treasure@3930"
  --swipe 450,550,100,550@3940 --shot "$out/04-shop-extended-scrolled.png@3990"
  # Closed and opened again: compact once more. The first coin pack's price asks the store.
  --tap 500,232@4000 --tap 490,80@4040 --shot "$out/05-shop-reopened.png@4085" --expect "Shop@4085"
  --tap 338,533@4090 --shot "$out/06-store-dialog.png@4130" --expect "coins_pack_1@4130"
  # Bought in the sandbox store: the confirmation lists the coins, a tap takes them.
  --tap 270,522@4140 --shot "$out/07-purchase-confirmed.png@4230" --expect "Thank you!@4230"
  --tap 270,700@4260 --shot "$out/08-coins-counted.png@4330"
)
run --frames 4340 "${first_session[@]}" "${shop[@]}"
# Again on the same folder: the coins are there and nothing is granted a second time.
run --frames 420 --tap 270,702@213 --shot "$out/09-after-restart.png@410"

check_log
check_bought_once coins_pack_1

echo "shop-shots: $(find "$out" -name '*.png' | wc -l) shots in $out"
