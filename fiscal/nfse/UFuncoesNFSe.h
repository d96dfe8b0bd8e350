#pragma once
// Routines the NFS-e printing and e-mailing share: a one-column lookup over a
// fixed list of parameter columns (the value always bound), the branch's
// NF-e trace switch and NFS-e provider tag, the companion program's files,
// the money display format of a data set and the progress window shown
// while the e-mailing works.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TConexaoBanco;
class TConsulta;
class TDadosNFSe;

// " SELECT column FROM table [WHERE key = :value]": the first row's column as
// text, empty without a row. Only the lookups of the fixed list are served
// (table, column and key column, the key "codempresa || serialhd" among
// them); any other raises EErro. An empty key column reads the first row of
// the whole table.
QString FBuscaCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo, const QString& valorChave,
                    const QString& campoChave);
// Runs the statement with its values bound by name (whole numbers as
// integers, everything else as text): opened when it returns rows, executed
// otherwise.
using TValoresNFSe = QList<QPair<QString, QVariant>>;
void PAbreNFSe(TConsulta& consulta, const QString& sql, const TValoresNFSe& valores);
void PExecutaNFSe(TConsulta& consulta, const QString& sql, const TValoresNFSe& valores);

// PARANFE.LOG of the branch ("S" or "N").
QString FParametroLogNFe(TConexaoBanco* conexao, const QString& codEmpresa);
// The municipality tag of PARANFSE.PREFEITURA: 0 "BH", 1 "SP", 2 "RJ",
// 3 "Campinas", 4 "MOC", 5 "NL", other numbers empty. A value that is not a
// whole number (an empty one or a missing row included) raises EConversao.
QString FTipoNotaNFSe(TConexaoBanco* conexao, const QString& codEmpresa);
// PARANFSE.PREFEITURA of the branch as a whole number (EConversao as above).
int FPrefeituraNFSe(TConexaoBanco* conexao, const QString& codEmpresa);
// The tag of a provider code (empty for an unknown one).
QString FTagPrefeituraNFSe(int prefeitura);

// The program folder, ending in the folder separator.
QString FDiretorioPrograma();
// The companion program's settings file in the program folder.
QString FArquivoIniNFSe();
// The schema folder of the companion program, without a final separator.
QString FDiretorioXSDNFSe();
// Deletes the file when it exists.
void PApagaArquivo(const QString& caminho);
// Gives every floating-point field of the data set the format "##,###,##0.00".
void PFormataCamposValor(TDadosNFSe& dados);

// The progress window: created (when not open) and shown without blocking;
// its message set and painted at once; closed and freed. Without an open
// window the last two do nothing.
void PMostraProgressoNFSe();
void PMensagemProgressoNFSe(const QString& texto);
void PFechaProgressoNFSe();
