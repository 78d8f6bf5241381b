* Production planning for three products on two machines over two
* shifts: maximise profit (PROFIT) or minimise overtime (OVERTIME).
* Batches of product C are whole numbers; machine hours are ranged.
NAME          PRODPLAN
ROWS
 N  PROFIT
 N  OVERTIME
 L  MILL
 L  LATHE
 G  DEMANDA
 E  BALANCE
 L  ASSEMBLY
COLUMNS
    PRODA     PROFIT       12.0   MILL         2.0
    PRODA     LATHE        1.0    DEMANDA      1.0
    PRODA     ASSEMBLY     1.5
    PRODB     PROFIT       9.0    MILL         1.0
    PRODB     LATHE        3.0    ASSEMBLY     1.0
    MARKER    'MARKER'     'INTORG'
    PRODC     PROFIT       25.0   MILL         4.0
    PRODC     LATHE        2.0    ASSEMBLY     3.0
    MARKER    'MARKER'     'INTEND'
    OTMILL    OVERTIME     1.0    MILL        -1.0
    OTMILL    BALANCE      1.0
    OTLATHE   OVERTIME     1.5    LATHE       -1.0
    OTLATHE   BALANCE     -1.0
RHS
    RHS       MILL         80.    LATHE        60.
    RHS       DEMANDA      5.     ASSEMBLY     70.
RANGES
    RNG       MILL         30.    LATHE        20.
BOUNDS
 UP BND       PRODA        40.
 UP BND       PRODB        40.
 UP BND       PRODC        12.
 UP BND       OTMILL       16.
 UP BND       OTLATHE      16.
ENDATA
