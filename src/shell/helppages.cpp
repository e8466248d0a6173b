/*
 * Supplies the text of the six help pages as fixed strings that the help form loads into read-only
 * memos. The functions share no state, so they can be called in any order. Layout rules live in
 * the text itself: the help form treats any non-empty line that equals its upper-case form as a
 * heading and makes the first line the page title. A section heading must therefore be written all
 * in capitals, and ordinary lines must contain a lower-case letter. Numbered steps and dashes are
 * typed characters, not list formatting.
 */
#include "shell/helppages.h"

// Each paragraph is one line; the page wraps it to its width.

namespace shell::help {

// This is the page the help form shows first. "THE MAIN SCREEN" is block 0 and becomes the
// 13-point title. THE FIGHTER LIST, CHOOSING A DIVISION AND AN ORDER, SINGLE FIGHT MODE, THE OTHER
// BUTTONS and CREDITS become bold navy headings. The game title under CREDITS stands alone like a
// heading, but it holds lower-case letters, so it stays in body style.
QString mainMenuPage() {
    // The raw string ends at the first )" sequence, so quotation marks and apostrophes in the text
    // need no escaping, but a line containing )" would end the literal early. Blank lines become
    // empty blocks that the heading pass skips, so they only space the sections apart.
    return QStringLiteral(R"(THE MAIN SCREEN

The main screen is where every visit to Kestrawyn '98 begins. The buttons on the left lead to everything the game offers; the middle of the screen shows the record of the selected fighter, and the list at the right edge holds the fighters of one weight division.

THE FIGHTER LIST
Click a name in the list to select that fighter. His full name, his home town and country or state, and the title he won ("Date of winning title at weight") appear in the middle of the screen, together with two records:
- "Kestrawyn '98 Record": the fights he has had in this game: Fought, Won, Lost, Drawn, Disqualified, By Knockout (with the share of his wins that came inside the distance), Win/Loss %, No. of Rounds Fought, Av. Rounds per Fight and Tournament Wins. Every fighter starts at zero and the game keeps this record up to date after each bout.
- "Actual Record": his real professional record: Fought, Won, Lost, Drawn, Disqualified and By Knockout. The game never changes it.

CHOOSING A DIVISION AND AN ORDER
The eight division buttons ("Heavy", "Light-Heavy", "Middle", "Welter", "Light", "Feather", "Bantam" and "Fly") list the fighters of that division; the division's name then shows above the fighter's name. When the game starts the list holds the Middleweights by name.
The box "Order Fighters" decides the order of the next list: "By Name" (alphabetical by surname), "By Win/Loss %", "By Fights", "By Wins", "By Losses", "By Draws", "By KO" and "By Rounds". All but "By Name" put the best in-game figure first. Choosing an order does not change the list by itself: pick the order first, then press a division button.

SINGLE FIGHT MODE
To set up a bout between two fighters of the same division:
1. List the division and select the first fighter, then press "Red" to put him in the red corner.
2. Select his opponent and press "Blue" to put him in the blue corner.
3. Press "Go to Fight" to go to the fight set-up (see the page "Fights").
The two names appear at the foot of the record area, in red and in blue. To change a corner, select another fighter of the same division and press "Red" or "Blue" again. Both fighters must come from one division: once a corner is filled, a fighter from a division listed afterwards is refused with "Fighters must be from the same weight division". Press "Clear Fighters" to empty both corners and start again with any division.
After a bout, choose both corners again before the next one.

THE OTHER BUTTONS
- "Tournament Mode" opens the tournament screen, where sixteen fighters of a division fight a knockout tournament for the Kestrawyn '98 title (see the page "Tournaments").
- "View Fighter Tables" ranks the fighters of a division by their Kestrawyn '98 records (see the page "Fighter Tables"). The list on the main screen shows the last table you looked at until you press a division button again.
- "Clear Fighter Records" sets the Kestrawyn '98 record of every fighter back to zero: bouts, wins, draws, losses, knockouts, win percentage, rounds and tournament wins. A small box asks you to confirm with "Reset Kestrawyn 98 Records", or to keep everything with "Cancel Record Reset". The real-life records stay as they are. A reset cannot be undone.
- "Help and Credits" opens these pages. Choose a page with the buttons on the left; "Back to Main Menu" brings you back to the main screen, and the page you read last is the one shown next time.
- "Quit Kestrawyn 98" ends the game. The records and the tournaments are kept for your next visit.

CREDITS
Kestrawyn '98 - Historic Boxing Simulation
Design, programming, pictures and sound: Brindlecote Games.
The fighter database holds the world champions of boxing history in all eight weight divisions, with their real-life professional records and their home towns. The ratings of their fighting qualities are our own assessment of each champion in his prime: argue about them with your friends, then settle it in the ring.
Thank you for playing.)");
}

// Text for the page opened by the panel's second button. TOURNAMENT MODE is the title. CREATING A
// TOURNAMENT, REDRAWING, RUNNING A BOUT, A DRAWN BOUT, AND RESTAGING, THE CHAMPION, VIEWING AND
// RESUMING and CLEARING, TABLES AND LEAVING become navy headings. The commas do no harm, because
// only letters have a case, so a line of capitals and punctuation still equals its upper-case
// form.
QString tournamentPage() {
    // Steps are numbered with a typed "1." and "2.", and sub-items start with "- ". The memo shows
    // them exactly as written, so inserting a step means renumbering the text by hand.
    return QStringLiteral(R"(TOURNAMENT MODE

Press "Tournament Mode" on the main screen to open the tournament screen. Each of the eight weight divisions has its own sixteen-fighter knockout tournament: eight first-round bouts, four quarter-finals, two semi-finals and the final. The bracket is drawn from left to right, and the champion stands at the far right.

CREATING A TOURNAMENT
1. In the box "Make Tournament" choose how the sixteen fighters are picked:
- "By Tournament Wins": the sixteen with the fewest tournament wins, which gives the fighters who have never won a tournament their chance;
- "By Win/Loss %", "By Fights", "By Wins", "By Losses", "By Draws", "By KO", "By Rounds": the sixteen with the highest Kestrawyn '98 figure, best first;
- "Random" (chosen when the game starts): sixteen different fighters of the division drawn at random.
2. Press the division's button under "New Tournament" ("Heavy" to "Fly").
The sixteen names fill the first column. With an ordered choice the best fighter is first seed and the second best second seed; the first two seeds can only meet in the final.

REDRAWING
Not happy with the draw? Press the same division button again, with the same or another choice in "Make Tournament". A new draw replaces all sixteen entrants and clears every result. The last champion keeps his place at the right until the new final is decided.

RUNNING A BOUT
Between the two names of each bout stands a small radio button. Click it to select that bout, then press "Go to Fight". The two fighters are put into the red and blue corners and the fight set-up opens, marked "Tournament Mode". Set the bout up and fight it as usual (see the page "Fights"). When you press "Generate Result" on the result screen, the winner moves on to his place in the next round of the bracket at once. Press "Done" to come back to the tournament screen, select the next bout and go on.
A bout can be fought as soon as both of its places hold a name. Later rounds need the winners of the earlier bouts first.

A DRAWN BOUT, AND RESTAGING
A drawn bout puts nobody through. Select the same bout again and press "Go to Fight" to restage it. You can also fight a bout that has already been decided once more: the new winner takes the place in the next round, and any later rounds keep the names they already hold.

THE CHAMPION
The winner of the final becomes the division's champion. His name goes into the champion's place at the right, the final is deselected, and the win counts as a tournament win in his Kestrawyn '98 record.

VIEWING AND RESUMING
Every tournament is stored as it stands, also after you leave tournament mode or quit the game. The buttons under "Resume Tournament" ("Heavy" to "Fly") show a division's bracket with all its results and its champion, so you can carry on where you left off.

CLEARING, TABLES AND LEAVING
- "Clear Tournament" empties the bracket on the screen: the sixteen entrants and every result. The champion stays.
- "View Fighter Tables" opens the fighter tables over the tournament screen (see the page "Fighter Tables"); "Close Records" brings you back.
- "Exit Tournaments" returns to the main screen. Nothing is lost: the bracket on the screen and the selected bout are still there when you come back.)");
}

// Text for the fighter tables page. FIGHTER TABLES is the title, and MAKING A TABLE, THE COLUMNS
// and CLOSING are headings. A line such as the one for "Wins" or "Won" has lower-case words after
// its quoted captions, so it stays in body style.
QString fighterTablesPage() {
    // The columns are named here from left to right as plain text. Nothing in this file checks
    // them against the table screen, so renaming a column there does not change this page.
    return QStringLiteral(R"(FIGHTER TABLES

"View Fighter Tables" on the main screen or on the tournament screen opens the tables of "Current Kestrawyn '98 Records". They rank the fighters of a division by their records in this game, best first, so you can see who rules each division.

MAKING A TABLE
1. Choose the division in "Select Weight": "Heavyweight", "Light-heavyweight", "Middleweight", "Welterweight", "Lightweight", "Featherweight", "Bantamweight" or "Flyweight".
2. Choose what to rank by, either with the buttons under "View Fighters by" or with the buttons at the head of the columns:
- "Fights" or "Fought": most bouts fought;
- "Wins" or "Won": most wins; only fighters with at least one win are listed;
- "Losses" or "Lost": most defeats;
- "Draws" or "Drawn": most drawn bouts;
- "KOs" or "KO": most wins inside the distance;
- "Rounds": most rounds boxed;
- "Win %": best percentage of bouts won;
- "Tournys" or "Tournament Wins": most tournaments won; only tournament winners are listed.
The table always shows one division. While "All Fighters" is chosen the buttons leave the table as it is: choose a division first.
Until fights have been fought in a division, every fighter stands at zero, and the "Wins" and "Tournys" tables stay empty.

THE COLUMNS
From left to right: the fighter's name, "Fought", "Won", "Lost", "Drawn", "KO", "Win %", "Rounds", "Av.Rd" (the average number of whole rounds per bout), "KO %" (his knockouts as a share of his wins; empty while he has no bouts) and "Tournament Wins". "Av.Rd" and "KO %" are headings only and do not rank the table.

CLOSING
"Close Records" takes you back to the screen you came from. The fighter list on the main screen shows the last table you made until you press one of its division buttons again. When the tables are opened, they first show whichever list the game holds at that moment.)");
}

// Text for the fights page. THE FIGHTS is block 0 and gets the title size. THE FIGHT SET-UP, two
// lines below it, is block 2, so it is only bold and navy: the heading pass sizes block 0 alone,
// however close another capital line stands. The hyphen in SET-UP has no case and does not affect
// the test.
QString fightsPage() {
    // THE FIGHT SCREEN, ROUND BY ROUND and THE RESULT follow as further headings. Quoted captions
    // such as "Start New Round" are plain text, and nothing here ties them to the controls they
    // name.
    return QStringLiteral(R"(THE FIGHTS

THE FIGHT SET-UP
"Go to Fight" on the main screen (or on the tournament screen) opens the fight set-up with the two fighters' names, red versus blue.
- "Number of Rounds": "10 Rounds" (chosen at first), "12 Rounds" or "15 Rounds". A fighter's energy comes from his stamina, and a longer fight gives him more of it to last the distance.
- "Fight Commentary": "Quick Fight" (chosen at first) plays each round straight through, without waiting. "Normal Commentary" lets you follow the round line by line, with pauses to read every exchange, knockdown and count; "Full Commentary" paces the fight in the same way.
- Choosing "Normal Commentary" also makes two extras available: "Round Summarizer" adds a summary line at the end of each round, and "Fight Sound On" plays the sound of the punches that land. Choosing "Quick Fight" switches both off again.
Press "Start Fight" to go on, or "Close Fight Setup" to go back. If a corner is still empty the game tells you "You have not selected any fighters". Otherwise three judges are chosen for the bout and the statistics and strategy card opens (see the pages "Fighter Strategies" and "Statistics"). Press "Go to Fight" at the foot of the card to step into the ring.

THE FIGHT SCREEN
The red fighter's name stands at the top left, the blue fighter's at the top right; the screen also shows the round being boxed and the length of the fight.
- The energy bars, red and blue, show how much each fighter has left. Both start full. At the end of every round each fighter loses energy for the work his opponent did and for his own missed punches. A fighter low on energy loses points in the judges' eyes, and once his energy is gone his punches land less often.
- The "Time Elapsed" bar is the round clock; each round lasts three minutes. Rest the mouse on the bar to see the minutes and seconds elapsed.
- The commentary line describes the action as it happens: red text when the red fighter attacks, blue text when the blue fighter does, green text for the round summary.
- The "Aggressor" bar shows who is controlling the round. It starts in the middle; the red part grows as the red fighter takes the fight to his man, the blue part as the blue fighter does.

ROUND BY ROUND
Press "Start Fight" to introduce the fighters and the judges and box round 1. While a round runs the buttons are out of action. Between rounds press "Start New Round" to box the next round, or "Fight Details" to open the statistics and strategy card first, check how the fight is going and give the red corner new instructions; "Go to Fight" on the card brings you back.
A fight ends with a knockout, when the referee stops it, or after the last scheduled round, when the three judges decide it on points: a unanimous or a split decision, or a draw. Once a fight has started there is no way out of the ring but to finish it.

THE RESULT
The official result screen opens at the end of every fight. Press "Generate Result": the result goes into both fighters' Kestrawyn '98 records, and for a points decision the announcer reads out the three judges' scores. The result and the scorecards of the three judges, with their names and totals, then appear on the screen. In a tournament bout the winner also moves on in the bracket. Press "Done" to leave the ring; the fighter list now shows the new records.)");
}

// Text for the fighter strategies page. FIGHTER STRATEGIES is the title, and THE STRATEGIES and
// RANGE AND TARGET are its only section headings. Each strategy is a "- " line whose quoted name
// is followed by lower-case description, so it keeps body style.
QString strategyPage() {
    // A strategy name written alone on a line in capitals would be turned into a navy heading, so
    // every name stays inside a sentence with lower-case text.
    return QStringLiteral(R"(FIGHTER STRATEGIES

You are in the red corner. Between rounds you can give your fighter new instructions on the "Fighter Strategies" tab of the statistics and strategy card: press "Fight Details" on the fight screen, choose the tab and press the buttons you want. The blue fighter fights his own fight.

The current strategy, range and target are shown on the tab. A strategy works from the start of the next round and stays in force, round after round, until you choose another. The fight itself always starts with "Natural": whatever you choose on the card before round 1 is put back to "Natural" at the first bell, so give your instructions from the first break on.

THE STRATEGIES
- "Natural": your fighter boxes in his own style, with his ratings as they are. This is the default button: the Enter key presses it.
- "Jab and Move": he keeps on the move behind the jab. He is harder to hit, but throws less.
- "Cover Up": he tucks up behind his gloves. He is harder still to hit and throws less, and his opponent takes more control of the round. Useful to ride out a storm when he is hurt or tired.
- "Go for Knockout": he loads up on every punch. His punches carry more power, but he is easier to hit and the effort costs him energy at the start of every round while the strategy stays on. A gamble for a fighter who is behind on points.
- "Take it Easy": he eases off for a round; the commentary reports it. His fighting qualities stay as in "Natural".
- "Rough him up": he turns to a much rougher approach; the commentary reports it. His fighting qualities stay as in "Natural".

RANGE AND TARGET
- Range: "Fight Outside" keeps him at long range, "Fight Inside" takes him in close.
- Target: "Concentrate on the Head", "Concentrate on the Body" or "Punch to all areas".
The range and the target are noted on the card as your corner's plan of attack; how the punches land is decided by the fighters' qualities and the strategy.

The commentary line on the fight screen reports every change of strategy and of range.)");
}

// Text for the statistics page, the last of the six. FIGHT AND FIGHTER STATISTICS is its title,
// and THE RECORDS, THE BARS, FIGHT EVENTS and THE NINE ATTRIBUTES are the section headings.
QString statisticsPage() {
    // The nine attributes are named three times: as a count in the heading THE NINE ATTRIBUTES, in
    // the sentence listing their names, and in the "- " lines below it. Nothing generates any of
    // these from the others, so adding or renaming an attribute means editing all three by hand.
    return QStringLiteral(R"(FIGHT AND FIGHTER STATISTICS

The statistics and strategy card ("Fight and Fighter Statistics") opens before the first round, when you press "Start Fight" on the fight set-up, and between rounds when you press "Fight Details". Its tab "Fighter Records" compares the two fighters side by side, the red corner in red and the blue corner in blue. Press "Go to Fight" to return to the ring.

THE RECORDS
With the two names stand their Kestrawyn '98 records: "Fought", "Won", "Lost", "Drawn", "Disq." and "KO". A line on the tab tells you where the fight stands, for example "Round 3 of a 12 Round Fight".

THE BARS
- "% of connecting punches in the last round": one bar for each fighter, showing how many of his punches landed in the last round.
- "Volume of Punches in the last round": the red part is the red fighter's share of all the punches thrown in that round, the blue part the blue fighter's.
- "Domination of last round": who controlled the last round. The further the red part reaches, the more the red fighter had the better of it; a bar in the middle means an even round.
- "Domination of Fight": the same over all the rounds so far.
The round figures become meaningful once the first round has been boxed.

FIGHT EVENTS
Under "Fight Events" each fighter's list shows the knockdowns he has scored in the fight, with the time and the round of each.

THE NINE ATTRIBUTES
The two fighters' ratings, from 1 to 10, stand side by side for "Punch Strength", "Defensive Ability", "Punching Accuracy", "Aggression", "Stamina", "Chin", "On-the-Canvas", "Dirtyness" and "Resistance to Punch". Each attribute's name is written in the colour of the fighter who is better in it, red or blue, and in white when they are equal, so you can see at a glance where your man has the edge:
- Punch Strength: how hard he hits.
- Defensive Ability: how well he avoids punches.
- Punching Accuracy: how often his punches find their target.
- Aggression: how much he takes the fight to his opponent.
- Stamina: how long his energy lasts.
- Chin: how well he takes a punch.
- On-the-Canvas: how well he recovers when he is knocked down.
- Dirtyness: how rough he fights.
- Resistance to Punch: how long he holds out before the referee has to save him.)");
}

} // namespace shell::help
