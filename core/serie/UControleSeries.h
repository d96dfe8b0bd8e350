#pragma once
// Serial numbers of products moved by documents (table CONTSER): the last
// movement of a serial, undoing the movement of a serial, counting and
// listing the serials of a document. Every routine borrows the calling
// window's query and puts its SQL, parameters and position back afterwards,
// so the window's own use of it is undisturbed. Values are bound as
// parameters.
#include <QString>
#include <QStringList>

class TConsulta;

// UltimoMov of the serial's latest row in the logged branch; 0 when there is
// none. With `manter` and a row found the query stays on that row; otherwise
// it is restored.
int FUltimoMovSerie(TConsulta& consulta, const QString& numSerie, const QString& codProd, bool manter);

// Deletes the CONTSER row the caller's query stands on (found by its key
// columns) when the serial's last movement is `ultimoMov` and that is not 0.
// Any error gives false and leaves the query as it was.
bool FExcluiMovSerie(TConsulta& consulta, const QString& numSerie, const QString& codProd, int ultimoMov);

// Rows of the document: branch, movement type and document, the agent only
// for movement types up to 50, the product unless "*", the item when above 0.
// A movement type that is not a number raises EConversao.
int FQtdSeriesDocumento(TConsulta& consulta, const QString& codProd, const QString& codEmpresa, int idItem,
                        const QString& codigoAgente, const QString& documento, const QString& tipoMov);

// The serials of a document whose movement is not superseded, with the
// product of each (the product list, when given, filters first and comes back
// with one entry per serial). The count is the number of rows, or with
// `faixa` (movement types up to 50) the size of the first serial range
// (characters 18 to 25 the first number, 28 to 35 the last). Database errors
// reach the caller after the query is restored.
void PListaSeriesDocumento(TConsulta& consulta, QStringList& series, QStringList& produtos, bool faixa, int& quantidade,
                           const QString& codigoAgente, const QString& documento, const QString& tipoMov,
                           const QString& codEmpresa);
