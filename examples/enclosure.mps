* Two products X and Y, each at most 10 units. Four capacity rows bound the
* sampling enclosure, one balance row is analysed inside it:
*   MIX    X - Y <= 5        cuts a corner of the box: necessary
*   CAP    X + Y <= 8        the same limit as LABOR: each alone weakly redundant
*   LABOR  2X + 2Y <= 16
*   LIMIT  X + 2Y <= 40      never reached in the box: redundant
*   BAL    X - Y = 1         analysed: the region crosses it
* The bounds X <= 10 and Y <= 10 are redundant too (X <= 6.5, Y <= 8).
NAME          ENCLOSURE
ROWS
 N  PROFIT
 L  MIX
 L  CAP
 L  LABOR
 L  LIMIT
 E  BAL
COLUMNS
    X         PROFIT       3.0    MIX          1.0
    X         CAP          1.0    LABOR        2.0
    X         LIMIT        1.0    BAL          1.0
    Y         PROFIT       2.0    MIX         -1.0
    Y         CAP          1.0    LABOR        2.0
    Y         LIMIT        2.0    BAL         -1.0
RHS
    RHS       MIX          5.     CAP          8.
    RHS       LABOR        16.    LIMIT        40.
    RHS       BAL          1.
BOUNDS
 UP BND       X            10.
 UP BND       Y            10.
ENDATA
