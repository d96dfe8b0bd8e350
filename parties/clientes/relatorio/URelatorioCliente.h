#pragma once
// "Relatório de Cliente": the customer shown in the customer register printed
// as an 80-column text report, from the texts its fields show.
#include <QList>
#include <QPair>
#include <QString>

class TConexaoBanco;
class TPrintFast;

struct TDadosRelatorioCliente {
  using TRotulado = QPair<QString, QString>;  // caption, text
  QString codigo, nome, dtNascimento, tipoPessoa, cgcCpf, inscEst, dtCadastro, dtValCad, limiteCredito, nomeFantasia;
  QString endereco, cep, bairro, cidade, estado, fone, fax, contato;
  QList<TRotulado> camposLivres;  // the filled free fields
  QList<TRotulado> consultas;     // the lookups that show a text: status, segment, seller ...
  QString email, codFornec, nomeFornec, homePage, observacao;
  QString enderecoCob, cepCob, bairroCob, cidadeCob, estadoCob;
  QString enderecoEnt, cepEnt, bairroEnt, cidadeEnt, estadoEnt;
  QList<TRotulado> dependentes;   // name, kinship
};

// One fragment of the report: a text at a column, ending its line or not.
struct TTrechoRelatorioCliente {
  QString texto;
  int coluna = 2;
  bool fimLinha = true;
};

// The body of the report, in its order.
QList<TTrechoRelatorioCliente> FTrechosRelatorioCliente(const TDadosRelatorioCliente& d);

// The customer's dependants (DEPENDENTE): name and kinship, by their number.
QList<TDadosRelatorioCliente::TRotulado> FDependentesCliente(TConexaoBanco* conexao, const QString& codCliente);

// Prints the report on the engine with the print settings of the window
// (`chaveImpressao`): header, body, end of page and of document. False when
// the settings could not be applied (nothing printed).
bool PImprimeRelatorioCliente(TPrintFast* motor, const QString& chaveImpressao, const TDadosRelatorioCliente& d);
