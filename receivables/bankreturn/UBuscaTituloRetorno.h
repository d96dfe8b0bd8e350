#pragma once
// How the older return readers find the receivable (DOCUREC) of a detail: by
// the company-use key the remittance carried (customer, document type,
// document code) and by the bank's nosso número, in the forms the banks
// write it (as read, without its check digit, with the check digit after a
// dash). Every value read from a file is bound, never put in the statement.
// The rows of the last statement stay readable as the candidates, in key
// order; on success the title gets the found receivable's key and due date.
#include "receivables/bankreturn/UTituloRetorno.h"
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;
class TConsulta;

struct TCandidatoTitulo {
  QString CodEmpresa, CodCliente, TipoDocto, CodDocto, NossoNumero, Situacao;
  QDate Vencimento;
};

class TBuscaTituloRetorno {
public:
  // `codEmpresa`: the logged branch; `razaoEmpresa`: the registered company
  // name (a name beginning with "ZRM" has its titles told by the number alone).
  TBuscaTituloRetorno(TConexaoBanco* conexao, QString codEmpresa, QString razaoEmpresa);

  // By customer, type, nosso número and document code (any may be empty).
  bool FBuscaTitulo(TTituloRetorno& t, const QString& cliente, const QString& tipo, const QString& nossoNumero,
                    const QString& documento);
  // Bank 0104's CNAB 240 titles: the segment T line and its nosso número,
  // tried in ten combinations of branch, document and number.
  bool FBuscaTituloCaixa(TTituloRetorno& t, const QString& linhaT, const QString& nossoNumero);
  // A document code several rows share, told apart by the due date of the line.
  bool FBuscaPorVencimento(TTituloRetorno& t, const QString& linhaT, const QString& documento);

  // The rows of the last statement run, and the one found (or the first).
  const QList<TCandidatoTitulo>& Candidatos() const { return m_candidatos; }
  const TCandidatoTitulo* Candidato() const { return m_candidatos.isEmpty() ? nullptr : &m_candidatos.first(); }
  // Statements run so far.
  int Consultas() const { return m_consultas; }

  // The rows of an open query, counted from its first.
  static int FContaRegistros(TConsulta& q);
  // The text, or "0" when it is blank.
  static QString FZeroSeVazio(const QString& texto);

private:
  bool executa(const QString& sql, const QList<QPair<QString, QString>>& parametros);
  void preenche(TTituloRetorno& t, const TCandidatoTitulo& c);

  TConexaoBanco* m_conexao;
  QString m_codEmpresa, m_razao;
  QList<TCandidatoTitulo> m_candidatos;
  int m_consultas = 0;
};
