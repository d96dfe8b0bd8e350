/*
 * Builds the SQL text and parameter list of each search, apart from running it. For customers and
 * suppliers the path is FLeConfPesquisa, then FColunasPesquisa for the real column names, then a
 * base statement that holds no where clause, to which the FSqlPesquisa functions add conditions
 * and order. Manufacturer and project searches need no base. PAplicaSqlPesquisa finally loads the
 * result into a query, which the caller opens.
 */
#include "core/controles/USqlPesquisa.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UPesquisaConfigurada.h"

namespace {
const QString kNovaLinha = QStringLiteral("\n");

// The configured names that are columns of their table (the table of a name
// comes from `tabelaDe`); blank names are dropped, unknown ones set aside.
template <typename F>
QStringList camposValidos(const TConfPesquisa& conf, const TColunasPesquisa& colunas, F tabelaDe,
                          QStringList* recusados)
{
  QStringList r;
  for (const QString& bruto : FCamposPesquisa(conf.campos)) {
    // The name is later joined into the SQL text, where no parameter can stand for a column, so
    // the test below is what keeps other text out of the statement. It is an exact match against
    // capital names. A table absent from `colunas` gives an empty set, so its names are all
    // refused.
    const QString nome = bruto.trimmed();
    if (nome.isEmpty()) continue;
    if (colunas.value(tabelaDe(nome)).contains(nome))
      r << nome;
    else
      *recusados << nome;
  }
  return r;
}

// Takes out dots, hyphens and slashes only: "123.456.789-00" becomes "12345678900". Blanks stay.
QString cnpjCpfSemMascara(QString texto)
{
  return texto.remove('.').remove('-').remove('/');
}
} // namespace

TConfPesquisa FLeConfPesquisa(TConexaoBanco* conexao, const QString& chave)
{
  TConfPesquisa c;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * From ConfPesquisa\nWhere Tabela = :PTabela"));
  q.ParamByName(QStringLiteral("PTabela")).setAsString(chave.trimmed().toUpper());
  q.Open();
  // No row returns the defaults, with `existe` still false; the base builders then choose their
  // default statement.
  if (q.IsEmpty()) return c;
  c.existe = true;
  c.campos = q.FieldByName(QStringLiteral("CAMPOS")).AsString();
  // FindField is tested for null, so a table without this column keeps the default, just as a null
  // value does.
  if (TCampo* d = q.FindField(QStringLiteral("DECIMAIS")); d && !d->IsNull()) c.decimais = d->AsInteger();
  // A blank value also keeps the default "N", so callers do not meet an empty text here.
  if (TCampo* s = q.FindField(QStringLiteral("SOMENTEFILIALATIVA")); s && !s->AsString().trimmed().isEmpty())
    c.somenteFilialAtiva = s->AsString().trimmed().toUpper();
  return c;
}

TColunasPesquisa FColunasPesquisa(TConexaoBanco* conexao, const QStringList& tabelas)
{
  TColunasPesquisa r;
  TConsulta q(conexao);
  // Firebird keeps its system names padded with blanks, hence the TRIM on both the name read and
  // the name compared. The one statement serves all the tables, with only the parameter changing.
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS "
                          "WHERE TRIM(RDB$RELATION_NAME) = :TABELA"));
  for (const QString& t : tabelas) {
    const QString tabela = t.trimmed().toUpper();
    // Creates the entry even when the table turns out to have no columns. The reference is taken
    // anew for each table, since a later insertion into the hash may move its entries.
    QSet<QString>& colunas = r[tabela];
    q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela);
    q.Open();
    for (; !q.Eof(); q.Next()) colunas.insert(q.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed().toUpper());
  }
  return r;
}

TBasePesquisa FBasePesquisaFornece(const TConfPesquisa& conf, const TColunasPesquisa& colunas)
{
  TBasePesquisa b;
  // Only a missing row leads here. A row whose names are all blank or refused goes on and yields a
  // search with CODFORNEC alone.
  if (!conf.existe) {
    b.sql = QStringLiteral(" select Nome, CodFornec, NomeFantasia, CGCCPF from Fornece ");
    b.colunas = QStringList{"NOME", "NOMEFANTASIA", "CODFORNEC", "CGCCPF"};
    b.titulos = QStringList{"Nome", "Nome Fantasia", QStringLiteral("Código"), "CGC/CPF"};
    return b;
  }
  // Tells which table owns a configured name. Cities and supplier types come from joined tables,
  // so `colunas` must have been loaded for CIDADES and TIPOFOR too, or those two names are
  // refused.
  const auto tabelaDe = [](const QString& nome) {
    if (nome == QLatin1String("CIDADE")) return QStringLiteral("CIDADES");
    if (nome == QLatin1String("DESCTIPO")) return QStringLiteral("TIPOFOR");
    return QStringLiteral("FORNECE");
  };
  // The code is always the first column, whatever the configuration names.
  b.colunas = QStringList{"CODFORNEC"} + camposValidos(conf, colunas, tabelaDe, &b.recusados);
  QStringList itens;
  for (const QString& c : b.colunas) {
    const QString t = tabelaDe(c);
    // Each name carries its table because the joined tables share column names such as CodCidade.
    // CODFORNEC, NOME and CIDADE give "Fornece.CODFORNEC, Fornece.NOME, Cidades.CIDADE".
    itens << (t == QLatin1String("CIDADES") ? "Cidades." : t == QLatin1String("TIPOFOR") ? "TipoFor." : "Fornece.") + c;
    b.titulos << QString();
  }
  b.sql = QStringLiteral("select ") + itens.join(QStringLiteral(", ")) + QStringLiteral(" from Fornece ");
  // Joined only when a chosen column needs it. The left join keeps suppliers that have no city; an
  // inner one would drop them from the search.
  if (b.colunas.contains(QStringLiteral("CIDADE")))
    b.sql += QStringLiteral(" left join Cidades on Cidades.CodCidade = Fornece.CodCidade ");
  if (b.colunas.contains(QStringLiteral("DESCTIPO")))
    b.sql += QStringLiteral(" left join TipoFor on TipoFor.CodTipo = Fornece.CodTipo ");
  return b;
}

TBasePesquisa FBasePesquisaCliente(const TConfPesquisa& conf, const TColunasPesquisa& colunas)
{
  TBasePesquisa b;
  const auto tabelaDe = [](const QString& nome) {
    return nome == QLatin1String("CIDADE") ? QStringLiteral("CIDADES") : QStringLiteral("CLIENTE");
  };
  b.colunas = camposValidos(conf, colunas, tabelaDe, &b.recusados);
  // Tests the surviving names, not `existe`: a missing row, a blank list and a list refused in
  // full all end in the default statement. In the last case `recusados` is still filled, so the
  // warning can be shown.
  if (b.colunas.isEmpty()) {
    b.sql = QStringList{QStringLiteral("SELECT CLIENTE.NOME, CLIENTE.CODCLIENTE, CLIENTE.ENDERECO,"),
                        QStringLiteral("CLIENTE.BAIRRO, CLIENTE.ESTADO, CLIENTE.INSCEST,"),
                        QStringLiteral("CLIENTE.CODCIDADE, CLIENTE.NOMEFANTASIA, CLIENTE.CGCCPF,"),
                        QStringLiteral("CLIENTE.ATIVO, CLIENTE.CEP, CIDADES.CIDADE, CLIENTE.FONE AS TELEFONE"),
                        QStringLiteral("FROM CLIENTE"),
                        QStringLiteral("LEFT JOIN CIDADES ON CLIENTE.CODCIDADE = CIDADES.CODCIDADE")}
              .join(kNovaLinha);
    return b;
  }
  QStringList itens;
  for (const QString& c : b.colunas) {
    itens << (tabelaDe(c) == QLatin1String("CIDADES") ? "CIDADES." : "CLIENTE.") + c;
    b.titulos << QString();
  }
  // CODCLIENTE is selected after the configured names but not added to `colunas`, so the key can
  // be read from the result without being among the grid columns.
  b.sql = QStringLiteral("Select ") + itens.join(QStringLiteral(", ")) + QStringLiteral(" , CLIENTE.CODCLIENTE ") +
          kNovaLinha + QStringLiteral("from CLIENTE");
  if (b.colunas.contains(QStringLiteral("CIDADE")))
    b.sql += kNovaLinha + QStringLiteral("LEFT JOIN CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE ");
  return b;
}

QString FMsgCamposRecusados(const QString& chave, const QStringList& recusados)
{
  return QStringLiteral("A configuração de pesquisa de ") + chave.trimmed().toUpper() +
         QStringLiteral(" tem campo(s) que não existe(m) na tabela e que foram desconsiderado(s):\r") +
         recusados.join(QStringLiteral("\r"));
}

void PAplicaSqlPesquisa(const TSqlPesquisa& s, TConsulta* q)
{
  q->Close();
  // The statement goes in before the values because ParamByName looks for the parameters by name
  // in it.
  q->setSQL(s.sql);
  for (const auto& p : s.parametros) {
    TParametro& par = q->ParamByName(p.first);
    // Only a QDateTime is bound as a date; other types go in as text. A builder that has a QDate
    // must therefore wrap it, as FSqlPesquisaProjeto does.
    if (p.second.typeId() == QMetaType::QDateTime)
      par.setAsDateTime(p.second.toDateTime());
    else
      par.setAsString(p.second.toString());
  }
}

// Typed text is compared through a wide cast: a parameter compared with a
// column takes that column's width, and a pattern longer than it would end
// the search with an error instead of finding nothing.
TSqlPesquisa FSqlPesquisaFornece(const QString& base, TTipoPesqFornece tipo, bool contendo, const QString& texto)
{
  TSqlPesquisa s;
  QString coluna = QStringLiteral("Fornece.Nome");
  QString valor = texto.toUpper();
  if (tipo == TTipoPesqFornece::NomeFantasia) coluna = QStringLiteral("Fornece.NomeFantasia");
  if (tipo == TTipoPesqFornece::CnpjCpf) {
    coluna = QStringLiteral("Fornece.CgcCpf");
    valor = cnpjCpfSemMascara(valor);
  }
  // The base must not have a where clause of its own. A null Ativo counts as active and needs its
  // own test, since comparing null with 'S' is never true; the parentheses keep that "or" from
  // undoing the text condition.
  s.sql = base + QStringLiteral(" where ") + coluna + QStringLiteral(" like CAST(:PTEXTO AS VARCHAR(1000)) ") +
          QStringLiteral(" and (Fornece.Ativo = 'S' or Fornece.Ativo is null) ") +
          QStringLiteral(" order by Fornece.Nome ");
  // "silva" becomes "SILVA%", or "%SILVA%" with `contendo`. An empty text leaves only wildcards
  // and finds every active supplier whose column is not null.
  s.parametros << qMakePair(QStringLiteral("PTEXTO"), QVariant((contendo ? "%" : "") + valor + "%"));
  return s;
}

QString FCondicaoTelefoneCliente(const QString& texto, TSqlPesquisa& s)
{
  // The digits without parentheses and hyphens, or the text as stored.
  const auto semMascara = [](const QString& c) {
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '(', ''), ')', ''), '-', '')").arg(c);
  };
  // PFONE is compared with columns stripped of their marks, so "99887766" finds a stored
  // "9988-7766". Text typed with the hyphen can match only through PFONETRIM, against the columns
  // as stored. PFONE appears twice in the SQL but is added once, as values are set by name.
  s.parametros << qMakePair(QStringLiteral("PFONE"), QVariant("%" + texto + "%"))
               << qMakePair(QStringLiteral("PFONETRIM"), QVariant("%" + texto.trimmed() + "%"));
  // The alternatives are joined by "or" with no parentheses around the whole, so the caller must
  // add them before combining this with another condition.
  return semMascara(QStringLiteral("CLIENTE.PREFIXCELULAR || CLIENTE.CELULAR")) +
         QStringLiteral(" LIKE CAST(:PFONE AS VARCHAR(1000)) or ") + semMascara(QStringLiteral("CLIENTE.FONE")) +
         QStringLiteral(" LIKE CAST(:PFONE AS VARCHAR(1000)) or CLIENTE.PREFIXCELULAR || CLIENTE.CELULAR LIKE CAST(:PFONETRIM AS VARCHAR(1000))"
                        " or CLIENTE.FONE LIKE CAST(:PFONETRIM AS VARCHAR(1000))");
}

TSqlPesquisa FSqlPesquisaCliente(const QString& base, TTipoPesqCliente tipo, const QString& texto,
                                 bool mostrarDesativados)
{
  TSqlPesquisa s;
  QString w;
  QString conector = QStringLiteral("Where");
  // Wraps each condition in parentheses, which the phone and active conditions need because they
  // contain "or". `conector` is captured by reference: it is "Where" until a text condition has
  // been added and "And" afterwards. With empty text the active condition takes the "Where", and
  // with deactivated customers shown as well there is no condition at all.
  const auto condicao = [&](const QString& c) { w += " " + conector + "(" + c + ")" + kNovaLinha; };
  if (!texto.isEmpty()) {
    switch (tipo) {
    case TTipoPesqCliente::Nome:
      condicao(QStringLiteral("CLIENTE.NOME like CAST(:PTEXTO AS VARCHAR(1000))"));
      s.parametros << qMakePair(QStringLiteral("PTEXTO"), QVariant((texto + "%").toUpper()));
      break;
    case TTipoPesqCliente::NomeFantasia:
      condicao(QStringLiteral("CLIENTE.NOMEFANTASIA like CAST(:PTEXTO AS VARCHAR(1000))"));
      s.parametros << qMakePair(QStringLiteral("PTEXTO"), QVariant((texto.trimmed() + "%").toUpper()));
      break;
    case TTipoPesqCliente::CnpjCpf:
      // Equality, unlike the other cases: a partly typed number finds nothing.
      condicao(QStringLiteral("CLIENTE.CGCCPF = CAST(:PTEXTO AS VARCHAR(1000))"));
      s.parametros << qMakePair(QStringLiteral("PTEXTO"), QVariant(cnpjCpfSemMascara(texto).toUpper()));
      break;
    case TTipoPesqCliente::Telefone: condicao(FCondicaoTelefoneCliente(texto, s)); break;
    }
    conector = QStringLiteral("And");
  }
  if (!mostrarDesativados) condicao(QStringLiteral("(CLIENTE.ATIVO <> 'N')OR(CLIENTE.ATIVO IS NULL)"));
  s.sql = base + kNovaLinha + w + QStringLiteral("Order By CLIENTE.NOME");
  return s;
}

TSqlPesquisa FSqlPesquisaFabricante(const QString& texto)
{
  TSqlPesquisa s;
  s.sql = QStringLiteral("Select * From CadFabr\nWhere (Descricao like CAST(:PDescricao AS VARCHAR(1000)))\nOrder by Descricao");
  // An empty text becomes "%" and lists every manufacturer with a description.
  s.parametros << qMakePair(QStringLiteral("PDescricao"), QVariant(texto.trimmed().toUpper() + "%"));
  return s;
}

TSqlPesquisa FSqlPesquisaProjeto(const TFiltroProjeto& f)
{
  TSqlPesquisa s;
  // The customer join is an inner one, so a project without a matching customer is not listed; the
  // left join keeps projects without a seller. The branch condition is always present, which lets
  // each filter below start with " AND ".
  QStringList l{QStringLiteral("     SELECT projetoc.*, Cliente.Nome As NomeCliente, Vendend.nome as NomeVendedor "),
                QStringLiteral("       FROM projetoc"),
                QStringLiteral(" INNER JOIN cliente ON cliente.codcliente = projetoc.codcliente"),
                QStringLiteral("  LEFT JOIN Vendend ON Vendend.codvendedor = projetoc.codvendedor"),
                QStringLiteral("      WHERE projetoc.codempresa = :PCODEMPRESA")};
  s.parametros << qMakePair(QStringLiteral("PCODEMPRESA"), QVariant(f.codEmpresa));
  if (!f.nome.trimmed().isEmpty()) {
    // The whole name must match, without regard to case; this filter has no wildcard.
    l << QStringLiteral(" AND upper(projetoc.nome) = :PNOME ");
    s.parametros << qMakePair(QStringLiteral("PNOME"), QVariant(f.nome.toUpper()));
  }
  if (!f.codCliente.trimmed().isEmpty()) {
    l << QStringLiteral(" AND projetoc.codcliente = :PCODCLIENTE ");
    // Codes are compared as text padded with zeros: "123" becomes "00000123". A longer code is
    // left whole, since rightJustified does not cut.
    s.parametros << qMakePair(QStringLiteral("PCODCLIENTE"), QVariant(f.codCliente.trimmed().rightJustified(8, '0')));
  }
  if (!f.codVendedor.trimmed().isEmpty()) {
    l << QStringLiteral(" AND projetoc.codvendedor = :PCODVENDEDOR ");
    s.parametros << qMakePair(QStringLiteral("PCODVENDEDOR"),
                              QVariant(f.codVendedor.trimmed().rightJustified(4, '0')));
  }
  // Both dates blank: no date condition, so projects without dates are found.
  if (f.dataInicio.isValid() || f.dataFim.isValid()) {
    // One valid date is enough to add both conditions, and a null column satisfies neither. With
    // only a start of 01/03/2024, the end becomes 01/01/2999 and a project without an end date is
    // left out.
    const QDate ini = f.dataInicio.isValid() ? f.dataInicio : QDate(1950, 1, 1);
    const QDate fim = f.dataFim.isValid() ? f.dataFim : QDate(2999, 1, 1);
    l << QStringLiteral(" AND projetoc.datainicio >= :PDATAINI ")
      << QStringLiteral(" AND projetoc.datafim    <= :PDATAFIM ");
    s.parametros << qMakePair(QStringLiteral("PDATAINI"), QVariant(QDateTime(ini, QTime(0, 0))))
                 << qMakePair(QStringLiteral("PDATAFIM"), QVariant(QDateTime(fim, QTime(0, 0))));
  }
  l << QStringLiteral(" ORDER BY projetoc.codproj ");
  s.sql = l.join(kNovaLinha);
  return s;
}
