/*
 * Turns the configured columns of the supplier listing into cells, totals and finally text. The
 * column definitions are read and checked first, because their table and field names are later
 * written straight into SQL. From them comes the list of supplier fields the selection must bring,
 * including those that key the look-ups in other tables. FLeTabuladaFornecedor joins the steps: it
 * builds the selection, adds the accounting account when a column shows it, opens the query and
 * has FMontaDadosTabuladaFornecedor walk its rows. Cells and totals stay in the order of the
 * column list, so the same list must be passed to every step, up to the text.
 */
#include "parties/fornecedores/UListagemTabuladaFornecedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "parties/fornecedores/USelecaoFornecedores.h"
#include <QHash>
#include <map>
#include <memory>

namespace {

// Tables a supplier listing column may come from.
const QStringList ltf_tabelasPermitidas = {QStringLiteral("FORNECE"), QStringLiteral("CIDADES"),
                                            QStringLiteral("TIPOFOR"), QStringLiteral("CONTACT"),
                                            QStringLiteral("ESTADOS"), QStringLiteral("PCONTAS"),
                                            QStringLiteral("CADLINHA")};

// Key columns of a table's primary key, in order.
QStringList ltf_chave(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
  // Reads the Firebird system tables. Names are stored there padded with blanks, so they are
  // trimmed before being used as field names and in SQL text. A table without a primary key gives
  // an empty list, which callers take as "no look-up possible".
  q.setSQL(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) CAMPO FROM RDB$RELATION_CONSTRAINTS C "
                          "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                          "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND TRIM(C.RDB$RELATION_NAME) = :PTABELA "
                          "ORDER BY S.RDB$FIELD_POSITION"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.FieldByName("CAMPO").AsString();
  return r;
}

// A cell's text by field type. Null and types not listed give an empty cell, a date loses its
// time, and a decimal gets a comma with no thousands separator: 1234.5 becomes "1234,5".
QString ltf_texto(const TCampo& c)
{
  if (c.IsNull()) return {};
  switch (c.DataType()) {
  case TTipoCampo::ftString:
  case TTipoCampo::ftMemo: return c.AsString();
  case TTipoCampo::ftInteger:
  case TTipoCampo::ftLargeint: return QString::number(c.AsLargeInt());
  case TTipoCampo::ftFloat: return QString::number(c.AsFloat(), 'g', 15).replace('.', ',');
  case TTipoCampo::ftDateTime: return c.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
  default: return {};
  }
}

QString ltf_decimal(double v) { return QString::number(v, 'g', 15).replace('.', ','); }

// One prepared look-up per column of another table, keyed by the supplier's
// own columns.
struct ltf_Busca {
  std::unique_ptr<TConsulta> consulta;
  // Key columns in primary key order; the plan's field list is built in this same order and is
  // paired with it by index.
  QStringList chave;
  QHash<QString, QString> lidos; // cell by the key's values: each row read once
};

} // namespace

QList<TColunaTabuladaFornecedor> FLeColunasTabuladaFornecedor(TConexaoBanco* conexao, bool selecionados)
{
  TConsulta q(conexao);
  q.SQL() << QStringLiteral("SELECT * FROM VARCOREL WHERE NOMEFORM = 'FFILTROFO'")
          << (selecionados ? QStringLiteral("AND SELECIONADO = 'S'") : QStringLiteral("AND PADRAO = 'S'"))
          << QStringLiteral("ORDER BY ORDEM, ORDPAD");
  q.Open();
  QList<TColunaTabuladaFornecedor> r;
  for (; !q.Eof(); q.Next()) {
    TColunaTabuladaFornecedor c;
    // Table and field are brought to upper case without blanks because every later test compares
    // them with upper case literals.
    c.Tabela = q.FieldByName("TABELA").AsString().trimmed().toUpper();
    c.Campo = q.FieldByName("CAMPO").AsString().trimmed().toUpper();
    c.Descricao = q.FieldByName("DESCRICAO").AsString();
    c.Mascara = q.FieldByName("MASCARA").AsString().trimmed();
    c.Tamanho = q.FieldByName("TAMANHO").AsInteger();
    c.Totaliza = q.FieldByName("TOTALCOL").AsString() == QLatin1String("S");
    // An empty field name is accepted, but only with a permitted table, and yields a blank column.
    // Any other name must pass FColunaListavel, since identifiers cannot be bound as parameters
    // and end up as SQL text.
    if (!ltf_tabelasPermitidas.contains(c.Tabela) || (!c.Campo.isEmpty() && !FColunaListavel(conexao, ltf_tabelasPermitidas, c.Tabela, c.Campo)))
      throw EErro(QStringLiteral("A coluna \"%1\" da listagem de fornecedores indica %2.%3, que não existe ou não "
                                 "pode ser listada.\rCorrija a configuração de consultas e relatórios.")
                    .arg(c.Descricao, c.Tabela, c.Campo));
    r.append(c);
  }
  return r;
}

QStringList FCamposFornecedorTabulada(TConexaoBanco* conexao, const QList<TColunaTabuladaFornecedor>& colunas)
{
  QStringList r;
  // Keeps the first position of a field and drops repeats, as two look-up tables may share a key
  // column or a listed column may itself be a key.
  const auto poe = [&r](const QString& campo) {
    if (!r.contains(campo)) r << campo;
  };
  for (const TColunaTabuladaFornecedor& c : colunas) {
    // These columns ask nothing of the supplier fields: the account comes through the branch's
    // join or its own query, and the city name is read from the selection's own CIDADE field.
    if (c.Campo.isEmpty() || c.Tabela == QLatin1String("CONTACT") ||
        (c.Tabela == QLatin1String("CIDADES") && c.Campo == QLatin1String("CIDADE")))
      continue;
    if (c.Tabela == QLatin1String("FORNECE")) {
      poe(c.Campo);
      continue;
    }
    // Only key columns that FORNECE also has are requested. If TIPOFOR is keyed by CODTIPO, a
    // TIPOFOR column adds CODTIPO here, and the look-up later takes its parameter from it.
    for (const QString& k : ltf_chave(conexao, c.Tabela))
      if (FColunaListavel(conexao, {QStringLiteral("FORNECE")}, QStringLiteral("FORNECE"), k)) poe(k);
  }
  return r;
}

TDadosTabuladaFornecedor FMontaDadosTabuladaFornecedor(TConexaoBanco* conexao, TConsulta& selecao,
                                                       const QList<TColunaTabuladaFornecedor>& colunas,
                                                       const QString& codEmpresa)
{
  TDadosTabuladaFornecedor r;
  QList<double> totais(colunas.size(), 0.0);
  // The accounting accounts of the branch: joined by the selection when it
  // brings them (LTF_CONTA), else read once, by supplier, when a column shows
  // them (one statement for the whole listing).
  QHash<QString, QString> contas;
  bool comConta = false;
  for (const TColunaTabuladaFornecedor& c : colunas) comConta = comConta || (c.Tabela == QLatin1String("CONTACT") && !c.Campo.isEmpty());
  TCampo* contaDaSelecao = selecao.FindField(QStringLiteral("LTF_CONTA"));
  // Used when the selection was opened without the LTF_CONTA join, so this function also works
  // with a query built elsewhere.
  if (comConta && !contaDaSelecao) {
    TConsulta conta(conexao);
    conta.setSomenteAvante(true);
    conta.SQL() << QStringLiteral("SELECT COMPFORNECE.CODFORNEC, COALESCE(CONTACT.DESCRICAO, '') AS DESCRICAO FROM CONTACT")
                << QStringLiteral(" INNER JOIN COMPFORNECE ON COMPFORNECE.CONTAREDU = CONTACT.CONTAREDU")
                << QStringLiteral("   AND COMPFORNECE.CODEMPRESA = :CODEMPRESA");
    conta.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    conta.Open();
    for (; !conta.Eof(); conta.Next()) {
      const QString cod = conta.Fields(0).AsString();
      // The first account read for a supplier wins; later rows with the same code are ignored.
      if (!contas.contains(cod)) contas.insert(cod, conta.Fields(1).AsString());
    }
  }
  // Keyed by column index. The plans below keep pointers to these entries, which std::map leaves
  // in place as others are added.
  std::map<int, ltf_Busca> buscas;
  for (int i = 0; i < colunas.size(); ++i) {
    const TColunaTabuladaFornecedor& c = colunas[i];
    if (c.Campo.isEmpty() || c.Tabela == QLatin1String("FORNECE") || c.Tabela == QLatin1String("CONTACT") ||
        (c.Tabela == QLatin1String("CIDADES") && c.Campo == QLatin1String("CIDADE")))
      continue;
    const QStringList chave = ltf_chave(conexao, c.Tabela);
    // Without a key there would be no WHERE condition, and with part of it missing from the
    // selection a parameter would have no value. Both cases leave the column without a look-up.
    bool doFornecedor = !chave.isEmpty();
    for (const QString& k : chave) doFornecedor = doFornecedor && selecao.FindField(k) != nullptr;
    if (!doFornecedor) continue; // no way from the supplier to the row: blank
    ltf_Busca b;
    b.chave = chave;
    b.consulta = std::make_unique<TConsulta>(conexao);
    QStringList onde;
    // Each key column gets a parameter named after it: CODTIPO becomes "CODTIPO = :PCODTIPO". The
    // row loop rebuilds the same name when it sets the value.
    for (const QString& k : chave) onde << k + QStringLiteral(" = :P") + k;
    // Table and column were checked against the database's own columns.
    b.consulta->setSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.Campo, c.Tabela, onde.join(" AND ")));
    buscas.emplace(i, std::move(b));
  }
  // Where each column's value comes from, resolved once for every row.
  enum class ltf_Fonte { Vazio, Conta, Propria, Busca };
  // The pointers are borrowed from the selection and from buscas, so both must outlive the row
  // loop. A plan left untouched stays Vazio and prints a blank cell.
  struct ltf_Plano {
    ltf_Fonte fonte = ltf_Fonte::Vazio;
    TCampo* campo = nullptr;
    ltf_Busca* busca = nullptr;
    QList<TCampo*> chaves;
  };
  QList<ltf_Plano> planos(colunas.size());
  for (int i = 0; i < colunas.size(); ++i) {
    const TColunaTabuladaFornecedor& c = colunas[i];
    ltf_Plano& p = planos[i];
    if (c.Campo.isEmpty()) continue;
    if (c.Tabela == QLatin1String("CONTACT")) {
      p.fonte = ltf_Fonte::Conta;
    } else if (c.Tabela == QLatin1String("FORNECE") ||
               (c.Tabela == QLatin1String("CIDADES") && c.Campo == QLatin1String("CIDADE"))) {
      p.fonte = ltf_Fonte::Propria;
      p.campo = &selecao.FieldByName(c.Campo);
    } else if (auto it = buscas.find(i); it != buscas.end()) {
      p.fonte = ltf_Fonte::Busca;
      p.busca = &it->second;
      for (const QString& k : p.busca->chave) p.chaves << &selecao.FieldByName(k);
    }
  }
  TCampo& campoCodigo = selecao.FieldByName("CODFORNEC");
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    QStringList linha;
    linha.reserve(colunas.size());
    const QString codFornec = campoCodigo.AsString();
    for (int i = 0; i < colunas.size(); ++i) {
      const ltf_Plano& p = planos[i];
      QString valor;
      switch (p.fonte) {
      case ltf_Fonte::Vazio: break;
      case ltf_Fonte::Conta:
        // This case appends its own cell and moves on, so an account description does not reach
        // the totals even if the column is marked to total.
        if (!codFornec.trimmed().isEmpty()) valor = contaDaSelecao ? contaDaSelecao->AsString() : contas.value(codFornec);
        linha << valor;
        continue;
      case ltf_Fonte::Propria: valor = ltf_texto(*p.campo); break;
      case ltf_Fonte::Busca: {
        ltf_Busca& b = *p.busca;
        QString chave;
        // The zero character after each part keeps composite keys apart: "1" with "23" and "12"
        // with "3" would otherwise both read "123".
        for (TCampo* k : p.chaves) chave += k->AsString() + QChar(0);
        if (auto it = b.lidos.constFind(chave); it != b.lidos.constEnd()) {
          valor = *it;
        } else {
          for (int k = 0; k < b.chave.size(); ++k)
            b.consulta->ParamByName(QStringLiteral("P") + b.chave[k]).setValue(p.chaves[k]->Value());
          b.consulta->Open();
          if (!b.consulta->Eof()) valor = ltf_texto(b.consulta->Fields(0));
          b.consulta->Close();
          // A row that was not found is remembered too, as an empty cell, so the same missing key
          // is not queried again.
          b.lidos.insert(chave, valor);
        }
        break;
      }
      }
      linha << valor;
      // The total is added up from the cell's text, after formatting. Each column appends exactly
      // one cell per row, which keeps cell, total and column under the same index.
      if (colunas[i].Totaliza) totais[i] += FTextoParaValor(valor);
    }
    r.Linhas << linha;
  }
  for (double t : totais) r.Totais << ltf_decimal(t);
  return r;
}

TDadosTabuladaFornecedor FLeTabuladaFornecedor(TConexaoBanco* conexao, TConsulta& selecao,
                                               const TCriteriosSelFornecedor& criterios,
                                               const QList<TColunaTabuladaFornecedor>& colunas,
                                               const QString& codEmpresa)
{
  // Must be set before the query is opened; it is switched off again after closing, as the query
  // belongs to the caller.
  selecao.setSomenteAvante(true);
  TComandoSelFornecedor comando = FMontaSelecaoListagemFornecedor(criterios, FCamposFornecedorTabulada(conexao, colunas));
  bool comConta = false;
  for (const TColunaTabuladaFornecedor& c : colunas) comConta = comConta || (c.Tabela == QLatin1String("CONTACT") && !c.Campo.isEmpty());
  if (comConta) {
    // The branch's accounting account joined to each supplier: one account
    // per supplier and branch, one CONTACT row per account, so no row more.
    comando.Linhas[0] += QStringLiteral(",LTF_CT.DESCRICAO AS LTF_CONTA ");
    // The branch is tested in the join condition, not in WHERE, so a supplier without an account
    // in this branch stays in the listing with a blank cell.
    comando.Linhas.insert(4, QStringLiteral("  LEFT JOIN COMPFORNECE LTF_CF ON LTF_CF.CODFORNEC = FORNECE.CODFORNEC "
                                            "AND LTF_CF.CODEMPRESA = :CODEMPRESA"));
    comando.Linhas.insert(5, QStringLiteral("  LEFT JOIN CONTACT LTF_CT ON LTF_CT.CONTAREDU = LTF_CF.CONTAREDU"));
    comando.Parametros.append({QStringLiteral("CODEMPRESA"), codEmpresa});
  }
  PAplicaSelecaoFornecedor(selecao, comando);
  selecao.Open();
  TDadosTabuladaFornecedor r = FMontaDadosTabuladaFornecedor(conexao, selecao, colunas, codEmpresa);
  selecao.Close();
  selecao.setSomenteAvante(false);
  return r;
}

QList<int> FInicioColunasTabuladaFornecedor(const QList<TColunaTabuladaFornecedor>& colunas, QString* cabecalho)
{
  return FInicioColunasTabulada(colunas, cabecalho);
}

QStringList FTextoTabuladaFornecedor(const QList<TColunaTabuladaFornecedor>& colunas,
                                     const TDadosTabuladaFornecedor& dados)
{
  // The two labels belong to the totals line and to the closing record count.
  return FTextoTabulado(colunas, dados.Linhas, dados.Totais,
                        {QStringLiteral("Totalização"), QStringLiteral("Total de registros ..: ")});
}
