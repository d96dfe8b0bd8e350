#pragma once
// Locators with which the payables and receivables windows reopen a query of
// theirs on the rows they need: payable and receivable documents and their
// movements, cash movements, customers, consignment rows and a product typed
// by code, reference, manufacturer reference or grid bar code. Each rewrites
// the query's SQL with one condition per argument given (dates as
// "dd/mm/yyyy" texts), binds the arguments, opens it and gives true when it
// holds a row; the query stays open on the rows found. Database errors and
// malformed dates reach the caller.
#include <QString>

class TConexaoBanco;
class TConsulta;

// The code is compared in capitals; where a payable has the code as given,
// that one is found without its spellings in other capitals. With `trava`
// the rows found are held for the caller's transaction, as by
// FLocalizaMoviMen.
bool FLocalizaDocuPag(TConsulta& consulta, const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                      const QString& codFornec, const QString& dtEmissao, const QString& dtVencimento,
                      bool trava = false);
// Puts a query a locator opened on the row whose `campo` is the code given,
// as written (a locator comparing codes in capitals or by containment may
// also hold others); false, at the end, when none is.
bool FPosicionaNoCodigo(TConsulta& consulta, const QString& campo, const QString& codigo);
bool FLocalizaMoviPag(TConsulta& consulta, const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                      const QString& codFornec, const QString& tipoMov, const QString& numOrd,
                      const QString& dtMovimento, const QString& dtVencimento, bool trava = false);
// An empty number finds nothing (never every row). With `trava` the rows
// found are held for the caller's transaction (a reversal re-reading them).
bool FLocalizaMoviMen(TConsulta& consulta, const QString& numOrd, bool trava = false);
// With no code, every customer.
bool FLocalizaCliente(TConsulta& consulta, const QString& codCliente);
// The consignment rows of a table (ESPECON, MERCCON); the table name must be
// a plain identifier.
bool FLocalizaConsignacao(TConsulta& consulta, const QString& tabela, const QString& codEmpresa,
                          const QString& codAgente, const QString& tipoAgente, const QString& documento,
                          const QString& tipoMovConsig, const QString& codProd, const QString& sequencia,
                          const QString& documentoBaixado);
// Document type "FT" finds codes that contain the code given, the invoice of
// the very code first.
bool FLocalizaDocuRec(TConsulta& consulta, const QString& codEmpresa, const QString& codCliente,
                      const QString& tipoDocto, const QString& codDocto, const QString& dtEmissao,
                      const QString& nossoNumero, const QString& numDocOrig);
bool FLocalizaDocuRecSql(TConsulta& consulta, const QString& codEmpresa, const QString& codCliente,
                         const QString& tipoDocto, const QString& codDocto, const QString& dtEmissao,
                         const QString& nossoNumero, const QString& numDocOrig);
bool FLocalizaMoviRec(TConsulta& consulta, const QString& codEmpresa, const QString& codCliente,
                      const QString& tipoDocto, const QString& codDocto, const QString& tipoMov,
                      const QString& dtMovimento, const QString& numOrd);
bool FLocalizaMoviRecSql(TConsulta& consulta, const QString& codEmpresa, const QString& codCliente,
                         const QString& tipoDocto, const QString& codDocto, const QString& tipoMov,
                         const QString& dtMovimento, const QString& numOrd);
// "dd/mm/yyyy" of the latest partial liquidation (TIPOMOV "05") of the
// receivable that was not reversed; empty when there is none.
QString FDataUltimaLiqParcial(const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                              TConexaoBanco* conexao, const QString& codCliente);

// How FLocalizaProduto found a product.
extern const QString kAchouCodigo;        // "Código Produto"
extern const QString kAchouReferencia;    // "Referência"
extern const QString kAchouRefFabricante; // "Referência Fabricante"
extern const QString kAchouCodBarraGrade; // "Cód.Barra Grade"

// A product typed into a grid cell, tried in the order of PARAPESQ's search
// keys (CHAVE1..CHAVE3 of the query's current row), then by grid bar code.
// `texto` comes back in capitals (as six digits when found by code);
// `ultimaTecla` is the last key pressed (13 for Enter).
bool FLocalizaProduto(QString& texto, TConsulta& produtos, TConsulta& paraPesq, int ultimaTecla, QString& comoAchou,
                      bool somenteAtivos);
