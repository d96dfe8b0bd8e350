#pragma once
// The storage locations of one product in one branch, as the product search
// shows them: one row per relation (RELACAOLOCALIZACAOPRODUTO), with the
// product's and the grid's descriptions, and the full address of each
// location read from the location tree.
#include <QDateTime>
#include <QList>
#include <QString>

class TConexaoBanco;

struct TLocalizacaoProdutoLinha {
  QString codEmpresa;
  int idLocalizacao = 0;
  QString codProd, codGrade, codLote, usuario;
  QDateTime dtRelacionamento;
  QString localizacao, descricao, descGrade;
  int ativo = 1;
};

namespace localizacoesprod {

// The relations of the product in the branch (codes trimmed), by grid.
QList<TLocalizacaoProdutoLinha> FLocalizacoes(TConexaoBanco* conexao, const QString& codEmpresa,
                                              const QString& codProd);
// The address as the list shows it: whole up to 49 characters, else its
// first 47 followed by "...".
QString FEnderecoResumido(const QString& endereco);
// "Produto em 1 localização" / "Produto em n localizações".
QString FTextoQuantidade(int linhas);

} // namespace localizacoesprod
