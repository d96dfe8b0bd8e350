#include "parties/fornecedores/UListagemTabuladaFornecedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include <QHash>
#include <map>
#include <memory>

namespace {

// Tables a supplier listing column may come from.
const QStringList ltf_tabelasPermitidas = {QStringLiteral("FORNECE"), QStringLiteral("CIDADES"),
                                            QStringLiteral("TIPOFOR"), QStringLiteral("CONTACT"),
                                            QStringLiteral("ESTADOS"), QStringLiteral("PCONTAS"),
                                            QStringLiteral("CADLINHA")};

bool ltf_colunaExiste(TConexaoBanco* conexao, const QString& tabela, const QString& campo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = :PTABELA "
                          "AND TRIM(RDB$FIELD_NAME) = :PCAMPO"));
  q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela);
  q.ParamByName(QStringLiteral("PCAMPO")).setAsString(campo);
  q.Open();
  return !q.Eof();
}

// Key columns of a table's primary key, in order.
QStringList ltf_chave(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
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

QString ltf_semFim(QString t)
{
  while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
  return t;
}

QString ltf_decimal(double v) { return QString::number(v, 'g', 15).replace('.', ','); }

// One prepared look-up per column of another table, keyed by the supplier's
// own columns.
struct ltf_Busca {
  std::unique_ptr<TConsulta> consulta;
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
    c.Tabela = q.FieldByName("TABELA").AsString().trimmed().toUpper();
    c.Campo = q.FieldByName("CAMPO").AsString().trimmed().toUpper();
    c.Descricao = q.FieldByName("DESCRICAO").AsString();
    c.Mascara = q.FieldByName("MASCARA").AsString().trimmed();
    c.Tamanho = q.FieldByName("TAMANHO").AsInteger();
    c.Totaliza = q.FieldByName("TOTALCOL").AsString() == QLatin1String("S");
    if (!ltf_tabelasPermitidas.contains(c.Tabela) || (!c.Campo.isEmpty() && !ltf_colunaExiste(conexao, c.Tabela, c.Campo)))
      throw EErro(QStringLiteral("A coluna \"%1\" da listagem de fornecedores indica %2.%3, que não existe ou não "
                                 "pode ser listada.\rCorrija a configuração de consultas e relatórios.")
                    .arg(c.Descricao, c.Tabela, c.Campo));
    r.append(c);
  }
  return r;
}

TDadosTabuladaFornecedor FMontaDadosTabuladaFornecedor(TConexaoBanco* conexao, TConsulta& selecao,
                                                       const QList<TColunaTabuladaFornecedor>& colunas,
                                                       const QString& codEmpresa)
{
  TDadosTabuladaFornecedor r;
  QList<double> totais(colunas.size(), 0.0);
  // The accounting accounts of the branch: read once, by supplier, when a
  // column shows them (one statement for the whole listing).
  QHash<QString, QString> contas;
  bool comConta = false;
  for (const TColunaTabuladaFornecedor& c : colunas) comConta = comConta || (c.Tabela == QLatin1String("CONTACT") && !c.Campo.isEmpty());
  if (comConta) {
    TConsulta conta(conexao);
    conta.SQL() << QStringLiteral("SELECT COMPFORNECE.CODFORNEC, COALESCE(CONTACT.DESCRICAO, '') AS DESCRICAO FROM CONTACT")
                << QStringLiteral(" INNER JOIN COMPFORNECE ON COMPFORNECE.CONTAREDU = CONTACT.CONTAREDU")
                << QStringLiteral("   AND COMPFORNECE.CODEMPRESA = :CODEMPRESA");
    conta.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    conta.Open();
    for (; !conta.Eof(); conta.Next()) {
      const QString cod = conta.Fields(0).AsString();
      if (!contas.contains(cod)) contas.insert(cod, conta.Fields(1).AsString());
    }
  }
  std::map<int, ltf_Busca> buscas;
  for (int i = 0; i < colunas.size(); ++i) {
    const TColunaTabuladaFornecedor& c = colunas[i];
    if (c.Campo.isEmpty() || c.Tabela == QLatin1String("FORNECE") || c.Tabela == QLatin1String("CONTACT") ||
        (c.Tabela == QLatin1String("CIDADES") && c.Campo == QLatin1String("CIDADE")))
      continue;
    const QStringList chave = ltf_chave(conexao, c.Tabela);
    bool doFornecedor = !chave.isEmpty();
    for (const QString& k : chave) doFornecedor = doFornecedor && selecao.FindField(k) != nullptr;
    if (!doFornecedor) continue; // no way from the supplier to the row: blank
    ltf_Busca b;
    b.chave = chave;
    b.consulta = std::make_unique<TConsulta>(conexao);
    QStringList onde;
    for (const QString& k : chave) onde << k + QStringLiteral(" = :P") + k;
    // Table and column were checked against the database's own columns.
    b.consulta->setSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(c.Campo, c.Tabela, onde.join(" AND ")));
    buscas.emplace(i, std::move(b));
  }
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    QStringList linha;
    const QString codFornec = selecao.FieldByName("CODFORNEC").AsString();
    for (int i = 0; i < colunas.size(); ++i) {
      const TColunaTabuladaFornecedor& c = colunas[i];
      QString valor;
      if (c.Campo.isEmpty()) {
      } else if (c.Tabela == QLatin1String("CONTACT")) {
        if (!codFornec.trimmed().isEmpty()) valor = contas.value(codFornec);
        linha << valor;
        continue;
      } else if (c.Tabela == QLatin1String("FORNECE") ||
                 (c.Tabela == QLatin1String("CIDADES") && c.Campo == QLatin1String("CIDADE"))) {
        valor = ltf_texto(selecao.FieldByName(c.Campo));
      } else if (buscas.contains(i)) {
        ltf_Busca& b = buscas[i];
        QStringList valoresChave;
        for (const QString& k : b.chave) valoresChave << selecao.FieldByName(k).AsString();
        const QString chave = valoresChave.join(QChar(0));
        if (auto it = b.lidos.constFind(chave); it != b.lidos.constEnd()) {
          valor = *it;
        } else {
          for (const QString& k : b.chave) b.consulta->ParamByName(QStringLiteral("P") + k).setValue(selecao.FieldByName(k).Value());
          b.consulta->Open();
          if (!b.consulta->Eof()) valor = ltf_texto(b.consulta->Fields(0));
          b.consulta->Close();
          b.lidos.insert(chave, valor);
        }
      }
      linha << valor;
      if (c.Totaliza) totais[i] += FTextoParaValor(valor);
    }
    r.Linhas << linha;
  }
  for (double t : totais) r.Totais << ltf_decimal(t);
  return r;
}

QList<int> FInicioColunasTabuladaFornecedor(const QList<TColunaTabuladaFornecedor>& colunas, QString* cabecalho)
{
  QString texto;
  QList<int> inicios;
  for (const TColunaTabuladaFornecedor& c : colunas) {
    inicios << int(texto.size());
    texto += c.Descricao;
    const int n = int(c.Descricao.size());
    texto += QString(c.Tamanho < n + 4 ? 2 : c.Tamanho - n + 3, QLatin1Char(' '));
  }
  if (cabecalho) *cabecalho = texto;
  return inicios;
}

QStringList FTextoTabuladaFornecedor(const QList<TColunaTabuladaFornecedor>& colunas,
                                     const TDadosTabuladaFornecedor& dados)
{
  QString cabecalho;
  const QList<int> inicios = FInicioColunasTabuladaFornecedor(colunas, &cabecalho);
  const auto monta = [&](const QStringList& celulas, bool soTotais) {
    QString l(cabecalho.size() + 1, QLatin1Char(' '));
    for (int i = 0; i < colunas.size() && i < celulas.size(); ++i) {
      if (soTotais && !colunas[i].Totaliza) continue;
      const QString t = colunas[i].Mascara.isEmpty() ? celulas[i]
                                                     : FFormataValor(colunas[i].Mascara, FTextoParaValor(celulas[i]));
      const int fim = inicios[i] + int(t.size());
      if (fim > l.size()) l.resize(fim, QLatin1Char(' '));
      l.replace(inicios[i], t.size(), t);
    }
    return ltf_semFim(l);
  };
  QStringList r{ltf_semFim(cabecalho)};
  for (const QStringList& linha : dados.Linhas) r << monta(linha, false);
  bool totaliza = false;
  for (const auto& c : colunas) totaliza = totaliza || c.Totaliza;
  if (totaliza)
    r << QStringLiteral("Totalização") << monta(dados.Totais, true);
  else
    r << QString();
  r << QString(cabecalho.size(), QLatin1Char('-'));
  r << QStringLiteral("Total de registros ..: ") + QString::number(dados.Linhas.size());
  return r;
}
